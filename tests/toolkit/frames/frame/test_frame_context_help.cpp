// Context help in the frames, as a user asks for it: Shift+F1 puts the frame in help mode, a
// click on a toolbar button then asks for that button's help instead of running its command,
// a click where nothing has help keeps the mode, Esc leaves it.
#include "frames_fixture.h"

#include "QVTPMenuBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolbarMenuButton.h"
#include "scene_input.h"

#include <atomic>
#include <string>
#include <utility>

using namespace qvtp_frames_test;
using scene::Input;
using scene::LoopScript;

namespace
{
const UINT kCmdMeasure = 32801; // the toolbar's command
const UINT kCmdOpen = 32810;    // a row of the menu bar's File menu
const UINT kToolbarID = 0xE800;

// A frame that keeps the help it was asked for and the commands it ran.
template <class TFrame> class HelpFrame : public TFrame
{
public:
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override
    {
        m_helpCalls.emplace_back(dwData, nCmd);
        TFrame::WinHelp(dwData, nCmd);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        const bool bOurs = nID == kCmdMeasure || nID == kCmdOpen;
        if (bOurs && nCode == (int)CN_UPDATE_COMMAND_UI)
        {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            return TRUE;
        }
        if (bOurs && nCode == (int)CN_COMMAND)
        {
            if (pHandlerInfo == NULL)
                m_commands.push_back(nID);
            return TRUE;
        }
        return TFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    std::vector<std::pair<DWORD_PTR, UINT>> m_helpCalls;
    std::vector<UINT> m_commands;
};

// What the script reads of a frame, on the interface thread.
struct HelpView
{
    CFrameWnd* pFrame;
    const std::vector<std::pair<DWORD_PTR, UINT>>* pHelpCalls;
    const std::vector<UINT>* pCommands;
    const BOOL* pContextHelp;
};

// The points the user clicks, in screen coordinates.
struct HelpPoints
{
    CPoint ptButton;   // the toolbar's button
    CPoint ptBarEmpty; // the toolbar beside its buttons
    CPoint ptNoHelp;   // a place no window has help for
};

std::string Joined(const std::vector<std::string>& failures)
{
    std::string text;
    for (const std::string& failure : failures)
        text += failure + "\n";
    return text;
}

BOOL MouseHookOn() { return CQVTPToolBar::Statics().hMouseHook != NULL; }

// The user's session, played beside the interface thread's loop.
void PlayHelpSession(LoopScript& s, const HelpView& v, const HelpPoints& pts)
{
    const HWND hFrame = v.pFrame->GetSafeHwnd();
    const auto helpMode = [&v] { return v.pFrame->m_bHelpMode; };
    s.Check(s.WaitFor([hFrame] { return ::GetForegroundWindow() == hFrame; }), "the frame never became active");

    s.Chord({VK_SHIFT, VK_F1});
    if (!s.Check(s.WaitFor([&] { return helpMode() == CFrameWnd::HELP_ACTIVE; }), "Shift+F1 started no help mode"))
    {
        s.Chord({VK_ESCAPE}); // whatever mode another window entered ends, so the loop does
        return;
    }
    s.Check(s.Ask([&] { return *v.pContextHelp && MouseHookOn(); }),
            "in help mode the frame is not in its context help, or the toolbars do not follow the mouse");

    // Beside the buttons the bar has nothing to explain: the mode goes on to the button.
    s.Click(pts.ptBarEmpty);
    s.Click(pts.ptButton);
    s.Check(s.WaitFor([&] { return !v.pHelpCalls->empty() && helpMode() == CFrameWnd::HELP_INACTIVE; }),
            "a click on the toolbar button in help mode asked for no help");
    s.Check(s.Ask([&] {
        return *v.pHelpCalls == std::vector<std::pair<DWORD_PTR, UINT>>{{HID_BASE_COMMAND + kCmdMeasure, HELP_CONTEXT}};
    }),
            "the help asked for is not the button command's");
    s.Check(s.Ask([&] { return v.pCommands->empty(); }), "the click in help mode ran the button's command");
    s.Check(s.Ask([&] { return !MouseHookOn() && !*v.pContextHelp; }),
            "after the help was asked for the frame stayed in its context help");

    // A place nothing explains: the general request the class library makes starts the mode
    // again; Esc then leaves it.
    s.Chord({VK_SHIFT, VK_F1});
    s.Check(s.WaitFor([&] { return helpMode() == CFrameWnd::HELP_ACTIVE; }), "Shift+F1 started no second help mode");
    s.Click(pts.ptNoHelp);
    s.Check(s.WaitFor([&] { return v.pHelpCalls->size() == 2 && helpMode() == CFrameWnd::HELP_ACTIVE; }),
            "a click where nothing has help did not keep the frame in help mode");
    s.Check(s.Ask([&] { return v.pHelpCalls->size() == 2 && v.pHelpCalls->back().first == 0; }),
            "a click where nothing has help asked for a topic");
    s.Chord({VK_ESCAPE});
    s.Check(s.WaitFor([&] { return helpMode() == CFrameWnd::HELP_INACTIVE && !MouseHookOn(); }),
            "Esc did not leave help mode");

    // Out of the mode the button runs its command again.
    s.Click(pts.ptButton);
    s.Check(s.WaitFor([&] { return *v.pCommands == std::vector<UINT>{kCmdMeasure}; }),
            "after Esc a click on the button did not run its command");
    s.Check(s.Ask([&] { return v.pHelpCalls->size() == 2; }), "leaving with Esc asked for help");
}

class ContextHelpTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        CQVTPToolBar::Statics().Reset();
        Input::Park();
    }
    void TearDown() override
    {
        if (m_pBar != NULL && ::IsWindow(m_pBar->GetSafeHwnd()))
            m_pBar->DestroyWindow();
        delete m_pBar;
        m_pBar = NULL;
        for (CFrameWnd* pFrame : m_frames)
            if (::IsWindow(pFrame->GetSafeHwnd()))
                pFrame->DestroyWindow();
        m_helpDockBars.clear();
        CQVTPToolBar::InstallMouseHook(FALSE);
        CQVTPToolBar::Statics().Reset();
        FrameTest::TearDown();
    }
    // The frame as an application sets it up: Shift+F1 among its accelerators, a docked
    // toolbar with one button, shown and active.
    template <class TFrame> void Prepare(TFrame* pFrame)
    {
        m_frames.push_back(pFrame);
        ACCEL accel = {FVIRTKEY | FSHIFT, VK_F1, ID_CONTEXT_HELP};
        pFrame->m_hAccelTable = ::CreateAcceleratorTable(&accel, 1);
        AddDockBars(pFrame, m_helpDockBars);
        m_pBar = NewToolBar(pFrame, kToolbarID, {kCmdMeasure}, _T("Measure"));
        ASSERT_NE(m_pBar, nullptr);
        m_pBar->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->DockControlBarToEdge(m_pBar, AFX_IDW_DOCKBAR_TOP, NULL);
        pFrame->ShowWindow(SW_SHOWNORMAL);
        pFrame->RecalcLayout();
        pFrame->UpdateWindow();
    }
    HelpPoints PointsOfBar()
    {
        HelpPoints pts;
        CRect rectButton;
        m_pBar->GetItemRect(0, rectButton);
        m_pBar->ClientToScreen(rectButton);
        pts.ptButton = rectButton.CenterPoint();
        CRect rectBar;
        m_pBar->GetWindowRect(rectBar);
        pts.ptBarEmpty = CPoint(rectBar.left + 1, rectBar.CenterPoint().y);
        CPoint ptClient = pts.ptBarEmpty;
        m_pBar->ScreenToClient(&ptClient);
        EXPECT_LT(m_pBar->HitTest(ptClient), 0) << "the point beside the buttons is on one";
        EXPECT_GT(rectButton.Width(), 0);
        return pts;
    }
    // Plays the session while this thread runs its loop (the help mode's own loop inside it).
    void Run(const HelpView& v, const HelpPoints& pts)
    {
        scene::Activate(v.pFrame);
        std::atomic<bool> bDone(false);
        LoopScript script;
        script.Start([&](LoopScript& s) {
            PlayHelpSession(s, v, pts);
            bDone = true;
        });
        Input::WaitFor([&] { return bDone ? TRUE : FALSE; }, 60000);
        script.Join();
        EXPECT_TRUE(script.Failures().empty()) << Joined(script.Failures());
    }

    std::vector<CFrameWnd*> m_frames; // each deletes itself with its window
    std::vector<std::unique_ptr<CQVTPDockBar>> m_helpDockBars;
    CQVTPToolBar* m_pBar = NULL;
};
} // namespace

// The single-document frame: its help mode runs with the toolbars following the mouse, and a
// click on a button asks for the button command's help.
TEST_F(ContextHelpTest, ShiftF1AndAButtonClickAskForTheButtonsHelpInTheFrame)
{
    auto* pFrame = new HelpFrame<CQVTPFrameWnd>;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Help"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(40, 40, 560, 380)));
    Prepare(pFrame);
    HelpPoints pts = PointsOfBar();
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    pFrame->ClientToScreen(rectClient);
    pts.ptNoHelp = CPoint(rectClient.CenterPoint().x, rectClient.bottom - 40);
    Run({pFrame, &pFrame->m_helpCalls, &pFrame->m_commands, &pFrame->m_bContextHelp}, pts);
}

// The MDI frame with a document open (the key reaches the frame through the active child):
// the same session.
TEST_F(ContextHelpTest, ShiftF1AndAButtonClickAskForTheButtonsHelpInTheMDIFrame)
{
    auto* pFrame = new HelpFrame<CQVTPMDIFrameWnd>;
    ASSERT_TRUE(pFrame->Create(NULL, _T("MDI help"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(40, 40, 600, 440)));
    Prepare(pFrame);
    auto* pChild = new CQVTPMDIChildWnd;
    ASSERT_TRUE(pChild->Create(NULL, _T("Document"), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CRect(10, 10, 300, 200), pFrame));
    pFrame->MDIActivate(pChild);
    ASSERT_EQ(pFrame->MDIGetActive(), pChild);
    HelpPoints pts = PointsOfBar();
    CRect rectChild;
    pChild->GetClientRect(rectChild);
    pChild->ClientToScreen(rectChild);
    pts.ptNoHelp = rectChild.CenterPoint();
    Run({pFrame, &pFrame->m_helpCalls, &pFrame->m_commands, &pFrame->m_bContextHelp}, pts);
}

namespace
{
// The status prompts of the class library's string table.
const CString kHelpPrompt = _T("选择要获取帮助的对象");
const CString kIdlePrompt = _T("就绪");

CString WindowText(HWND hWnd)
{
    CString str;
    CWnd::FromHandle(hWnd)->GetWindowText(str);
    return str;
}

// The File menu of the menu bar: "&Open" (a command) and "&Recent" (a sub-menu).
HMENU MakeFrameMenu()
{
    HMENU hRecent = ::CreatePopupMenu();
    ::AppendMenu(hRecent, MF_STRING, kCmdOpen + 1, _T("&First"));
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenu(hFile, MF_STRING, kCmdOpen, _T("&Open"));
    ::AppendMenu(hFile, MF_POPUP, (UINT_PTR)hRecent, _T("&Recent"));
    HMENU hMenu = ::CreateMenu();
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hFile, _T("&File"));
    return hMenu;
}

// The centre of the button with the text or command on the bar, on the screen (none: (-1, -1)).
CPoint ButtonCentre(CQVTPToolBar* pBar, LPCTSTR lpszText, UINT nID)
{
    for (int i = 0; pBar != NULL && i < pBar->GetCount(); i++)
    {
        CQVTPToolbarButton* pButton = pBar->GetButton(i);
        if ((lpszText != NULL && pButton->m_strText == lpszText) || (lpszText == NULL && pButton->m_nID == nID))
        {
            CPoint pt = pButton->Rect().CenterPoint();
            pBar->ClientToScreen(&pt);
            return pt;
        }
    }
    return CPoint(-1, -1);
}
} // namespace

// The help mode with the menu bar and the status bar, as a user meets it: Shift+F1 shows the
// help prompt; a click on a menu of the menu bar opens it and the mode goes on; a click on its
// command row asks for that command's help (the command does not run), the menu closes and
// the prompt returns to idle. Started again with the menu opened, Esc leaves the mode and
// shuts the menu without asking for help; started once more, a click outside every window of
// the application leaves the mode without asking for help.
TEST_F(ContextHelpTest, ShiftF1ShowsThePromptAndAMenuRowClickAsksForTheRowsHelp)
{
    auto* pFrame = new HelpFrame<CQVTPFrameWnd>;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Help"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(40, 40, 560, 380)));
    Prepare(pFrame);
    ::SetMenu(pFrame->GetSafeHwnd(), MakeFrameMenu());
    ASSERT_TRUE(pFrame->m_Impl.CreateDefaultMenuBar());
    CQVTPMenuBar* pMenuBar = pFrame->m_Impl.GetMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    CStatic status;
    ASSERT_TRUE(status.Create(_T(""), WS_CHILD | WS_VISIBLE,
                              CRect(0, rectClient.bottom - 20, rectClient.right, rectClient.bottom), pFrame,
                              AFX_IDW_STATUS_BAR));
    const HWND hStatus = status.GetSafeHwnd();
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    const CPoint ptFile = ButtonCentre(pMenuBar, _T("&File"), 0);
    ASSERT_NE(ptFile, CPoint(-1, -1));
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    const CPoint ptOutside(rectFrame.right + 150, rectFrame.bottom + 100); // the bare screen
    ASSERT_GT(::GetSystemMetrics(SM_CXSCREEN), ptOutside.x);
    ASSERT_GT(::GetSystemMetrics(SM_CYSCREEN), ptOutside.y);

    scene::Activate(pFrame);
    std::atomic<bool> bDone(false);
    LoopScript script;
    script.Start([&](LoopScript& s) {
        const HWND hFrame = pFrame->GetSafeHwnd();
        const auto helpMode = [&] { return pFrame->m_bHelpMode; };
        const auto activeMenu = [] { return CQVTPPopupMenu::GetActiveMenu(); };
        s.Check(s.WaitFor([hFrame] { return ::GetForegroundWindow() == hFrame; }), "the frame never became active");
        s.Chord({VK_SHIFT, VK_F1});
        if (s.Check(s.WaitFor([&] { return helpMode() == CFrameWnd::HELP_ACTIVE; }), "Shift+F1 started no help mode"))
        {
            s.Check(s.Ask([&] { return WindowText(hStatus) == kHelpPrompt; }), "the status bar shows no help prompt");

            s.Click(ptFile);
            s.Check(s.WaitFor([&] { return activeMenu() != NULL && activeMenu()->IsShown(); }),
                    "a click on File in help mode opened no menu");
            s.Check(s.Ask([&] { return helpMode() == CFrameWnd::HELP_ACTIVE && pFrame->m_helpCalls.empty(); }),
                    "opening the menu ended the help mode or asked for help");
            CPoint ptOpen(-1, -1);
            s.Ask([&] {
                ptOpen = activeMenu() != NULL ? ButtonCentre(activeMenu()->GetMenuBar(), NULL, kCmdOpen) : CPoint(-1, -1);
                return TRUE;
            });
            s.Click(ptOpen);
            s.Check(s.WaitFor([&] { return !pFrame->m_helpCalls.empty() && helpMode() == CFrameWnd::HELP_INACTIVE; }),
                    "a click on the Open row in help mode asked for no help");
            std::string strAsked;
            const BOOL bOpenHelp = s.Ask([&] {
                for (const auto& call : pFrame->m_helpCalls)
                    strAsked += " " + std::to_string(call.first) + "/" + std::to_string(call.second);
                return pFrame->m_helpCalls ==
                       std::vector<std::pair<DWORD_PTR, UINT>>{{HID_BASE_COMMAND + kCmdOpen, HELP_CONTEXT}};
            });
            s.Check(bOpenHelp, "the help asked for is not the Open row command's:" + strAsked);
            s.Check(s.Ask([&] { return pFrame->m_commands.empty(); }), "the click in help mode ran the row's command");
            s.Check(s.WaitFor([&] { return activeMenu() == NULL; }), "the menu stayed open after the help request");
            s.Check(s.Ask([&] { return WindowText(hStatus) == kIdlePrompt; }),
                    "after the help request the status bar did not return to idle");
        }
        else
            s.Chord({VK_ESCAPE});

        s.Chord({VK_SHIFT, VK_F1});
        if (s.Check(s.WaitFor([&] { return helpMode() == CFrameWnd::HELP_ACTIVE; }), "Shift+F1 started no second help mode"))
        {
            s.Click(ptFile);
            s.Check(s.WaitFor([&] { return activeMenu() != NULL && activeMenu()->IsShown(); }),
                    "a second click on File in help mode opened no menu");
            s.Chord({VK_ESCAPE});
            s.Check(s.WaitFor([&] { return helpMode() == CFrameWnd::HELP_INACTIVE; }),
                    "Esc with the menu open did not leave help mode");
            s.Check(s.WaitFor([&] { return activeMenu() == NULL; }), "the menu stayed open after Esc in help mode");
            s.Check(s.Ask([&] { return pFrame->m_helpCalls.size() == 1 && pFrame->m_commands.empty(); }),
                    "Esc in the open menu asked for help or ran a command");
            s.Check(s.Ask([&] { return WindowText(hStatus) == kIdlePrompt; }),
                    "after Esc the status bar did not return to idle");
        }
        else
            s.Chord({VK_ESCAPE});

        s.Chord({VK_SHIFT, VK_F1});
        if (s.Check(s.WaitFor([&] { return helpMode() == CFrameWnd::HELP_ACTIVE; }), "Shift+F1 started no third help mode"))
        {
            s.Click(ptOutside);
            s.Check(s.WaitFor([&] { return helpMode() == CFrameWnd::HELP_INACTIVE; }),
                    "a click outside the application did not leave help mode");
            s.Check(s.Ask([&] { return pFrame->m_helpCalls.size() == 1 && WindowText(hStatus) == kIdlePrompt; }),
                    "leaving by a click outside asked for help or left the prompt");
        }
        else
            s.Chord({VK_ESCAPE});
        bDone = true;
    });
    Input::WaitFor([&] { return bDone ? TRUE : FALSE; }, 60000);
    script.Join();
    EXPECT_TRUE(script.Failures().empty()) << Joined(script.Failures());
    status.DestroyWindow();
}
