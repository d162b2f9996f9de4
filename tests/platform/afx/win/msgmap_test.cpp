// Message maps: dispatch, base-class chaining, commands and CCmdUI, reflection, and the
// exception boundary of the window procedure.
#include "testutil.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Ids from WM_APP up to 0xBFFF are left to applications, so no system message can land in these
// handlers by accident.
const UINT WM_TEST_PING = WM_APP + 1;
const UINT WM_TEST_THROW = WM_APP + 2;
// The system picks this number at run time, from 0xC000 upwards, so it cannot be a compile-time
// constant. It is initialised before main and, being defined above the maps, before any of them
// could need it.
const UINT g_nRegistered = ::RegisterWindowMessage(_T("VornaTestRegistered"));

// Each handler appends a line to calls, so a test can check which handlers ran and in what order.
// The two with a result compute it from a parameter, which proves that the argument got in and the
// answer got out.
class BaseWnd : public CWnd
{
public:
    std::vector<std::string> calls;

protected:
    afx_msg LRESULT OnPing(WPARAM wParam, LPARAM) { calls.push_back("base ping"); return (LRESULT)wParam + 1; }
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        calls.push_back("base timer " + std::to_string(nIDEvent));
        // A window timer repeats until it is killed. Without this, more timer lines could be added
        // while the test still pumps messages.
        KillTimer(nIDEvent);
    }
    afx_msg void OnLButtonDown(UINT, CPoint point) { calls.push_back("base click " + std::to_string(point.x) + "," + std::to_string(point.y)); }
    afx_msg LRESULT OnRegistered(WPARAM, LPARAM lParam) { calls.push_back("registered"); return lParam * 2; }
    DECLARE_MESSAGE_MAP()
};

// The ON_WM_ entries name no function: each binds to the member with the fixed name and signature,
// here OnTimer and OnLButtonDown. Renaming such a handler breaks its entry.
BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_MESSAGE(WM_TEST_PING, &BaseWnd::OnPing)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_REGISTERED_MESSAGE(g_nRegistered, &BaseWnd::OnRegistered)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd
{
public:
    int nCreates = 0;

protected:
    // WM_CREATE is sent while Create is still running, so nCreates is already 1 when Create
    // returns. The base result must be passed on, because -1 would make the creation fail.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        nCreates++;
        return BaseWnd::OnCreate(lpCreateStruct);
    }
    // The derived entry is found first and ends the search, so the base handler runs only through
    // the explicit call. The log therefore reads "derived click" and then "base click".
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        calls.push_back("derived click");
        BaseWnd::OnLButtonDown(nFlags, point); // explicit chaining to the base handler
    }
    // Every path throws, so there is no return statement. wParam 1 picks an exception of the class
    // library, and every other value a standard C++ one.
    afx_msg LRESULT OnThrow(WPARAM wParam, LPARAM)
    {
        if (wParam == 1)
            AfxThrowNotSupportedException();
        throw std::runtime_error("not a class library exception");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_TEST_THROW, &DerivedWnd::OnThrow)
END_MESSAGE_MAP()

TEST(MessageMap, DerivedEntriesWinAndBaseEntriesStillDispatch)
{
    TestFrame frame;
    DerivedWnd wnd;
    ASSERT_TRUE(wnd.Create(NULL, _T("w"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &frame, 7));
    EXPECT_EQ(1, wnd.nCreates);

    // DerivedWnd has no entry for this message, so the search moves on to BaseWnd's map, whose
    // handler returns 41 + 1 = 42.
    EXPECT_EQ(42, wnd.SendMessage(WM_TEST_PING, 41));
    // MAKELPARAM puts x in the low word and y in the high word. The map entry unpacks them into
    // CPoint(3, 4), which gives "base click 3,4".
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    EXPECT_EQ(20, wnd.SendMessage(g_nRegistered, 0, 10));
    std::vector<std::string> expected = {"base ping", "derived click", "base click 3,4", "registered"};
    EXPECT_EQ(expected, wnd.calls);
}

TEST(MessageMap, TimerArrivesThroughTheMap)
{
    TestFrame frame;
    BaseWnd wnd;
    ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &frame, 1));
    // Timer id 5 with a period of 10 ms. WM_TIMER comes out of the message queue, so nothing
    // happens until PumpUntil runs a message loop.
    wnd.SetTimer(5, 10);
    // This has to be an ASSERT: if the timer never came, calls would be empty and the read of
    // calls[0] below would be out of range.
    ASSERT_TRUE(PumpUntil([&] { return !wnd.calls.empty(); }));
    EXPECT_EQ("base timer 5", wnd.calls[0]);
}

TEST(MessageMap, UnhandledMessagesReachTheWindowClass)
{
    TestFrame frame;
    // A plain CWnd around a system control class. It has to take over the window procedure to see
    // messages, yet still hand the unhandled ones to the control; "abc" gives the length 3.
    CWnd edit;
    ASSERT_TRUE(edit.Create(_T("EDIT"), _T("abc"), WS_CHILD, CRect(0, 0, 50, 20), &frame, 2));
    // WM_GETTEXTLENGTH is not in any map: the edit control's own procedure answers.
    EXPECT_EQ(3, edit.SendMessage(WM_GETTEXTLENGTH));
    EXPECT_EQ(&edit, CWnd::FromHandlePermanent(edit.m_hWnd));
}

TEST(MessageMap, ExceptionsStopAtTheWindowProcedure)
{
    // The number of recorded texts tells the two kinds of exception apart: the first throw raises
    // it to 1 and the second leaves it there. In both cases the sender gets 0.
    MessageBoxRecorder boxes;
    TestFrame frame;
    DerivedWnd wnd;
    ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &frame, 1));
    EXPECT_EQ(0, wnd.SendMessage(WM_TEST_THROW, 1)); // class library exception: reported
    EXPECT_EQ(1u, boxes.texts.size());
    EXPECT_EQ(0, wnd.SendMessage(WM_TEST_THROW, 2)); // any other: stopped quietly
    EXPECT_EQ(1u, boxes.texts.size());
    EXPECT_EQ(42, wnd.SendMessage(WM_TEST_PING, 41)); // the window still works
}

class FailingCreateWnd : public CWnd
{
public:
    bool bPostNcDestroy = false;

protected:
    // The exception leaves no return value, so the window procedure has to turn it into a failed
    // WM_CREATE by itself.
    afx_msg int OnCreate(LPCREATESTRUCT) { AfxThrowResourceException(); }
    // Only sets a flag. The test keeps this object on the stack, so it must not delete itself
    // here.
    void PostNcDestroy() override { bPostNcDestroy = true; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FailingCreateWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(MessageMap, ThrowingOnCreateFailsTheCreation)
{
    MessageBoxRecorder boxes;
    TestFrame frame;
    FailingCreateWnd wnd;
    // A failed WM_CREATE makes the system destroy the half-made window. Create then returns FALSE,
    // the handle in the object is cleared, and PostNcDestroy has run even though the creation
    // never succeeded.
    EXPECT_FALSE(wnd.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &frame, 1));
    EXPECT_EQ(NULL, wnd.m_hWnd);
    EXPECT_TRUE(wnd.bPostNcDestroy);
}

// A window that deletes itself when destroyed.
class SelfDeletingWnd : public CWnd
{
public:
    // The flag lives outside the object because it is read after the object is gone. It must
    // outlive the window.
    explicit SelfDeletingWnd(bool* pbDeleted) : m_pbDeleted(pbDeleted) {}
    ~SelfDeletingWnd() override { *m_pbDeleted = true; }

protected:
    // Requires an object made with new. After this call no member may be touched, neither here nor
    // in the code that called PostNcDestroy.
    void PostNcDestroy() override { delete this; }
    bool* m_pbDeleted;
};

TEST(MessageMap, PostNcDestroyCanDeleteTheObject)
{
    TestFrame frame;
    bool bDeleted = false;
    SelfDeletingWnd* pWnd = new SelfDeletingWnd(&bDeleted);
    ASSERT_TRUE(pWnd->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &frame, 1));
    // The handle is copied first, because pWnd dangles once DestroyWindow returns. The test has no
    // delete of its own; the window's end frees the object.
    HWND hWnd = pWnd->m_hWnd;
    ::DestroyWindow(hWnd);
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(NULL, CWnd::FromHandlePermanent(hWnd));
}

// ---- Commands and CCmdUI -------------------------------------------------------------------
const UINT ID_CMD_SAVE = 0x8001;
// Both ends belong to the range, so 0x8010 to 0x8014 covers five ids.
const UINT ID_CMD_FIRST = 0x8010;
const UINT ID_CMD_LAST = 0x8014;
const UINT ID_CMD_APP = 0x8020;
const UINT ID_CMD_NOBODY = 0x8030;

// bSaveEnabled drives the update handler, and through it also whether a save command is delivered:
// the command tests show that a command whose update handler disables it never reaches OnSave.
class CommandWnd : public CWnd
{
public:
    std::vector<UINT> commands;
    BOOL bSaveEnabled = TRUE;
    BOOL bRouteUpdate = FALSE;

protected:
    afx_msg void OnSave() { commands.push_back(ID_CMD_SAVE); }
    afx_msg void OnRange(UINT nID) { commands.push_back(nID); }
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(bSaveEnabled);
        pCmdUI->SetCheck(1);
        // With ContinueRouting the changes made above still stand, but DoUpdate reports that the
        // update was not handled.
        if (bRouteUpdate)
            pCmdUI->ContinueRouting();
    }
    // Sets the text and never calls Enable, so an item in the range stays enabled through having a
    // handler, not through an explicit call.
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->SetText(_T("range")); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandWnd, CWnd)
    ON_COMMAND(ID_CMD_SAVE, &CommandWnd::OnSave)
    ON_COMMAND_RANGE(ID_CMD_FIRST, ID_CMD_LAST, &CommandWnd::OnRange)
    ON_UPDATE_COMMAND_UI(ID_CMD_SAVE, &CommandWnd::OnUpdateSave)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CMD_FIRST, ID_CMD_LAST, &CommandWnd::OnUpdateRange)
END_MESSAGE_MAP()

TEST(CommandRouting, MenuCommandsHonourTheUpdateHandler)
{
    TestFrame frame;
    CommandWnd wnd;
    ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &frame, 1));
    // The low word is the command id. A zero high word and a zero lParam make it look like a menu
    // choice.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_SAVE, 0), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_FIRST + 2, 0), 0);
    wnd.bSaveEnabled = FALSE;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_SAVE, 0), 0); // disabled: dropped
    // ID_CMD_FIRST + 2 is 0x8012: one range entry serves it, and OnRange receives the id that was
    // really sent. The third message leaves no trace.
    std::vector<UINT> expected = {ID_CMD_SAVE, ID_CMD_FIRST + 2};
    EXPECT_EQ(expected, wnd.commands);
}

// A toolbar item posts its command with a notification code in the high word and no
// control: without a control window the code is no notification, the command handler runs.
TEST(CommandRouting, CommandsWithACodeButNoControlReachCommandHandlers)
{
    TestFrame frame;
    CommandWnd wnd;
    ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &frame, 1));
    // Only the high word changes while lParam stays 0, so each of the three codes must run OnSave
    // once.
    for (WORD wCode : {(WORD)1, (WORD)9 /* CBN_SELENDOK */, (WORD)0x300 /* EN_CHANGE */})
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_SAVE, wCode), 0);
    wnd.bSaveEnabled = FALSE;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_SAVE, 9), 0); // disabled: dropped
    std::vector<UINT> expected = {ID_CMD_SAVE, ID_CMD_SAVE, ID_CMD_SAVE};
    EXPECT_EQ(expected, wnd.commands);
}

TEST(CommandRouting, DoUpdateUpdatesButtonsAndDisablesCommandsWithoutHandler)
{
    TestFrame frame;
    // The buttons are children of frame, but the commands belong to target. UpdateDialogControls
    // walks the children of the one and asks the other about each control's id.
    CommandWnd target;
    ASSERT_TRUE(target.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &frame, 1));
    CButton check;
    CButton range;
    CButton orphan;
    // It has to be a check box: a push button keeps no check state, and GetCheck could not show
    // the effect of SetCheck(1).
    ASSERT_TRUE(check.Create(_T("c"), WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 50, 20), &frame, ID_CMD_SAVE));
    ASSERT_TRUE(range.Create(_T("r"), WS_CHILD | BS_PUSHBUTTON, CRect(0, 20, 50, 40), &frame, ID_CMD_FIRST));
    ASSERT_TRUE(orphan.Create(_T("o"), WS_CHILD | BS_PUSHBUTTON, CRect(0, 40, 50, 60), &frame, ID_CMD_NOBODY));

    target.bSaveEnabled = FALSE;
    // TRUE asks for controls whose id has no command handler to be disabled. That greys orphan,
    // while check is greyed by its update handler.
    frame.UpdateDialogControls(&target, TRUE);
    EXPECT_FALSE(check.IsWindowEnabled());
    EXPECT_EQ(1, check.GetCheck());
    CString strText;
    range.GetWindowText(strText);
    EXPECT_EQ(CString(_T("range")), strText);
    EXPECT_TRUE(range.IsWindowEnabled()); // has a command handler
    EXPECT_FALSE(orphan.IsWindowEnabled()); // nobody handles it

    // ContinueRouting: the handler ran but the update counts as not handled.
    target.bRouteUpdate = TRUE;
    // A CCmdUI filled by hand, with m_pOther naming the control to change. FALSE switches off the
    // automatic disabling, so the result depends on the routing alone.
    CCmdUI state;
    state.m_nID = ID_CMD_SAVE;
    state.m_pOther = &check;
    EXPECT_FALSE(state.DoUpdate(&target, FALSE));
}

TEST(CommandRouting, DoUpdateSetsMenuItemStates)
{
    TestFrame frame;
    CommandWnd target;
    ASSERT_TRUE(target.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &frame, 1));
    target.bSaveEnabled = FALSE;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_CMD_SAVE, _T("保存"));
    menu.AppendMenu(MF_STRING, ID_CMD_NOBODY, _T("无"));
    menu.AppendMenu(MF_STRING, ID_CMD_FIRST + 1, _T("x"));
    for (UINT i = 0; i < menu.GetMenuItemCount(); i++)
    {
        // A fresh state for each item, so that nothing set for one item carries over to the next.
        // The menu and the position choose the item to change, and the id chooses the handler.
        CCmdUI state;
        state.m_pMenu = &menu;
        state.m_nIndex = i;
        state.m_nIndexMax = menu.GetMenuItemCount();
        state.m_nID = menu.GetMenuItemID((int)i);
        state.DoUpdate(&target, TRUE);
    }
    // Enable(FALSE) and SetCheck(1) act on the same item, so both flags must be set together;
    // neither call may wipe out the other's.
    UINT nSave = menu.GetMenuState(0, MF_BYPOSITION);
    EXPECT_TRUE(nSave & MF_GRAYED);
    EXPECT_TRUE(nSave & MF_CHECKED);
    EXPECT_TRUE(menu.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED); // no handler
    EXPECT_FALSE(menu.GetMenuState(2, MF_BYPOSITION) & MF_GRAYED);
    CString strText;
    menu.GetMenuString(2, strText, MF_BYPOSITION);
    EXPECT_EQ(CString(_T("range")), strText);
    EXPECT_EQ(&menu, CMenu::FromHandle(menu.m_hMenu));
}

// Accepts every 16-bit id, so whatever is missing from commands was held back by the dialog and
// not by this map.
class CommandApp : public CWinApp
{
public:
    std::vector<UINT> commands;

protected:
    afx_msg void OnAnyCommand(UINT nID) { commands.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandApp, CWinApp)
    ON_COMMAND_RANGE(0, 0xFFFF, &CommandApp::OnAnyCommand)
END_MESSAGE_MAP()

TEST(CommandRouting, DialogPassesUnhandledCommandsToTheApplication)
{
    // Constructing the application object is enough to make it the current thread's object, as the
    // last check confirms. That is how the dialog finds it, without Run ever being called.
    CommandApp app;
    CDialog page;
    // The ids that pass are 0x8000 or above but below the system commands. SC_CLOSE is 0xF060 and
    // so too high; IDOK + 1000 is 1001 and so too low.
    const struct
    {
        UINT nID;
        bool bRouted;
    } cases[] = {
        {ID_CMD_APP, true},
        {ID_HELP, true},        // the layer's commands, handled by the application
        {ID_APP_EXIT, true},
        {SC_CLOSE, false},      // system commands are the window's
        {IDOK + 1000, false},   // control ids are the dialog's own
    };
    for (const auto& c : cases)
    {
        app.commands.clear();
        // The dialog has no window here; OnCmdMsg is called directly. A routed command must return
        // nonzero and also reach the application exactly once.
        EXPECT_EQ(c.bRouted, page.OnCmdMsg(c.nID, CN_COMMAND, NULL, NULL) != FALSE) << c.nID;
        EXPECT_EQ(c.bRouted ? std::vector<UINT>{c.nID} : std::vector<UINT>{}, app.commands) << c.nID;
    }
    EXPECT_EQ(&app, AfxGetThread());
}
}

// ---- Less common window messages and notification ranges -----------------------------------
namespace
{
class LogWnd : public CWnd
{
public:
    std::vector<std::string> log;
    HWND hWndOther = NULL;

protected:
    // Turns a window into a word for the log by comparing handles. hWndOther must be set before
    // the first message; a "?" in the log means that a wrong window was passed.
    std::string Who(CWnd* pWnd) const
    {
        return pWnd == NULL ? "none" : pWnd->m_hWnd == m_hWnd ? "self" : pWnd->m_hWnd == hWndOther ? "other" : "?";
    }
    afx_msg BOOL OnQueryNewPalette()
    {
        log.push_back("query palette");
        return TRUE;
    }
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd) { log.push_back("palette changed by " + Who(pFocusWnd)); }
    afx_msg void OnPaletteIsChanging(CWnd* pRealizeWnd) { log.push_back("palette changing by " + Who(pRealizeWnd)); }
    afx_msg void OnTimeChange() { log.push_back("time"); }
    // The message carries no activation flag. wParam is the child losing activation and lParam the
    // one gaining it, so bActivate is true when lParam is this window. The log names the activated
    // window first, the reverse of the parameter order.
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
    {
        log.push_back("mdi " + std::to_string(bActivate) + " " + Who(pActivateWnd) + " " + Who(pDeactivateWnd));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LogWnd, CWnd)
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_PALETTEISCHANGING()
    ON_WM_TIMECHANGE()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

struct CrackCase
{
    UINT message;
    bool bSelfInWParam; // else the other window
    bool bSelfInLParam;
    LRESULT lExpected;
    const char* pszLog;
};
}

TEST(MessageMap, CrackedMessagesReachTheirHandlers)
{
    TestFrame frame;
    LogWnd wnd;
    ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), &frame, 1));
    wnd.hWndOther = frame.m_hWnd;
    const CrackCase cases[] = {
        {WM_QUERYNEWPALETTE, false, false, TRUE, "query palette"},
        {WM_PALETTECHANGED, false, false, 0, "palette changed by other"},
        {WM_PALETTECHANGED, true, false, 0, "palette changed by self"},
        {WM_PALETTEISCHANGING, false, false, 0, "palette changing by other"},
        {WM_TIMECHANGE, false, false, 0, "time"},
        // An MDI child learns whether it is the one being activated.
        {WM_MDIACTIVATE, false, true, 0, "mdi 1 self other"},
        {WM_MDIACTIVATE, true, false, 0, "mdi 0 other self"},
    };
    for (const CrackCase& c : cases)
    {
        wnd.log.clear();
        // A false flag puts the frame's handle in the parameter, not NULL, so a handler that mixed
        // up wParam and lParam would log the wrong word.
        WPARAM wParam = (WPARAM)(c.bSelfInWParam ? wnd.m_hWnd : frame.m_hWnd);
        LPARAM lParam = (LPARAM)(c.bSelfInLParam ? wnd.m_hWnd : frame.m_hWnd);
        EXPECT_EQ(c.lExpected, wnd.SendMessage(c.message, wParam, lParam)) << c.pszLog;
        // Comparing the whole vector also fails if a handler runs twice or a second one runs as
        // well.
        EXPECT_EQ(std::vector<std::string>{c.pszLog}, wnd.log);
    }
}

namespace
{
// Notification codes are unsigned in NMHDR but negative by custom: -4300 is stored as 4294962996.
const UINT NM_RANGE_CODE = (UINT)-4300;

class NotifyRangeWnd : public TestFrame
{
public:
    std::vector<std::string> log;

protected:
    // Even ids are handled here; odd ones are declined.
    afx_msg BOOL OnRange(UINT nID, NMHDR*, LRESULT* pResult)
    {
        // Logged before the decision, so a declined id shows up too. For 13 the handler returns
        // FALSE and the 5 it stored is dropped: the sender gets 0.
        log.push_back("range " + std::to_string(nID));
        *pResult = 5;
        return nID % 2 == 0;
    }
    afx_msg BOOL OnAnyTip(UINT, NMHDR* pNMHDR, LRESULT*)
    {
        log.push_back("tip");
        // The text is a literal, so the pointer stays valid after the handler returns. The cast is
        // needed because the field is not const.
        reinterpret_cast<NMTTDISPINFO*>(pNMHDR)->lpszText = const_cast<LPTSTR>(_T("提示"));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// The first entry takes ids 10 to 20 inclusive, so 21 finds no handler. The full range 0 to 0xFFFF
// in the second means any id, even one above 0xFFFF such as 0x00123456.
BEGIN_MESSAGE_MAP(NotifyRangeWnd, TestFrame)
    ON_NOTIFY_EX_RANGE(NM_RANGE_CODE, 10, 20, &NotifyRangeWnd::OnRange)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &NotifyRangeWnd::OnAnyTip)
END_MESSAGE_MAP()

struct NotifyCase
{
    UINT nCode;
    // Pointer-sized, because a tooltip may use a window handle as the id of its tool.
    UINT_PTR idFrom;
    LRESULT lExpected;
    const char* pszLog; // NULL: no handler runs
};
}

TEST(MessageMap, NotificationRangesAndAnyId)
{
    NotifyRangeWnd wnd;
    // A plain control as the sender: no object of its own to reflect to.
    HWND hSender = ::CreateWindow(_T("STATIC"), NULL, WS_CHILD, 0, 0, 5, 5, wnd.m_hWnd, NULL, NULL, NULL);
    const NotifyCase cases[] = {
        {NM_RANGE_CODE, 12, 5, "range 12"},
        {NM_RANGE_CODE, 13, 0, "range 13"}, // declined: the default answer
        {NM_RANGE_CODE, 21, 0, NULL},
        {TTN_NEEDTEXT, 7, 0, "tip"},
        // Tools given by window handle carry ids beyond 16 bits.
        {TTN_NEEDTEXT, 0x00123456, 0, "tip"},
    };
    for (const NotifyCase& c : cases)
    {
        wnd.log.clear();
        // The larger structure serves every case: it begins with the NMHDR that WM_NOTIFY needs,
        // and OnAnyTip writes to a field beyond that header.
        NMTTDISPINFO info = {};
        info.hdr.hwndFrom = hSender;
        info.hdr.idFrom = c.idFrom;
        info.hdr.code = c.nCode;
        EXPECT_EQ(c.lExpected, wnd.SendMessage(WM_NOTIFY, (WPARAM)c.idFrom, (LPARAM)&info)) << c.idFrom;
        std::vector<std::string> expected;
        if (c.pszLog != NULL)
            expected.push_back(c.pszLog);
        EXPECT_EQ(expected, wnd.log) << c.idFrom;
        if (c.nCode == TTN_NEEDTEXT)
        {
            EXPECT_STREQ(_T("提示"), info.lpszText);
        }
    }
}

// ---- Reflection ------------------------------------------------------------------------------
namespace
{
const UINT IDC_REFLECT = 300;
const UINT IDC_REFLECT_EX = 301;
const int NM_TEST_CODE = -4242;

class ReflectingButton : public CButton
{
public:
    int nDraws = 0;
    int nClicks = 0;
    int nCtlColors = 0;
    int nNotifies = 0;
    HBRUSH hBrush = NULL;

    // An owner-drawn button does not paint itself: the system sends WM_DRAWITEM to the parent,
    // which has to hand it back to the control. The CDC is a temporary wrapper and must not be
    // kept after the call.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        nDraws++;
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        pDC->FillSolidRect(&lpDrawItemStruct->rcItem, RGB(255, 0, 0));
    }

protected:
    afx_msg void OnClicked() { nClicks++; }
    // The returned brush is only borrowed. While hBrush is NULL the call is still counted, but the
    // parent's own answer is used.
    afx_msg HBRUSH CtlColor(CDC*, UINT)
    {
        nCtlColors++;
        return hBrush;
    }
    afx_msg void OnTestNotify(NMHDR*, LRESULT* pResult)
    {
        nNotifies++;
        *pResult = 77;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &ReflectingButton::OnClicked)
    ON_WM_CTLCOLOR_REFLECT()
    ON_NOTIFY_REFLECT(NM_TEST_CODE, &ReflectingButton::OnTestNotify)
END_MESSAGE_MAP()

// Handles its clicks and still lets the parent see them.
class SharingButton : public CButton
{
public:
    int nClicks = 0;

protected:
    afx_msg BOOL OnClicked()
    {
        nClicks++;
        // FALSE lets the notification go on to the parent; TRUE would end it here.
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SharingButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &SharingButton::OnClicked)
END_MESSAGE_MAP()

class ParentWnd : public TestFrame
{
public:
    ParentWnd() : TestFrame(true) {}
    std::vector<UINT> clicks;
    int nNotifies = 0;

protected:
    // The parent has an entry for this id too, so its absence from clicks shows that the button
    // kept the click, not that nobody was listening.
    afx_msg void OnReflectClicked() { clicks.push_back(IDC_REFLECT); }
    afx_msg void OnSharedClicked() { clicks.push_back(IDC_REFLECT_EX); }
    afx_msg void OnTestNotify(NMHDR*, LRESULT*) { nNotifies++; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ParentWnd, TestFrame)
    ON_BN_CLICKED(IDC_REFLECT, &ParentWnd::OnReflectClicked)
    ON_BN_CLICKED(IDC_REFLECT_EX, &ParentWnd::OnSharedClicked)
    ON_NOTIFY(NM_TEST_CODE, IDC_REFLECT, &ParentWnd::OnTestNotify)
END_MESSAGE_MAP()
}

TEST(Reflection, SubclassedControlGetsItsNotificationsBeforeTheParent)
{
    ParentWnd parent;
    // Created as a plain control, then subclassed, as DDX_Control does with templates.
    HWND hButton = ::CreateWindow(_T("BUTTON"), _T("b"), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 60, 30,
                                  parent.m_hWnd, (HMENU)(UINT_PTR)IDC_REFLECT, NULL, NULL);
    ReflectingButton button;
    // Ties the C++ object to a window that already exists. From here on reflection can find button
    // by its handle.
    ASSERT_TRUE(button.SubclassWindow(hButton));
    SharingButton shared;
    ASSERT_TRUE(shared.Create(_T("s"), WS_CHILD | WS_VISIBLE, CRect(70, 0, 130, 30), &parent, IDC_REFLECT_EX));

    // Clicks: the plain reflection keeps the notification; the _EX one passes it on.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REFLECT, BN_CLICKED), (LPARAM)button.m_hWnd);
    // The control's handle in lParam is what marks this as a control notification and tells the
    // parent which object to offer it to first.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REFLECT_EX, BN_CLICKED), (LPARAM)shared.m_hWnd);
    EXPECT_EQ(1, button.nClicks);
    EXPECT_EQ(1, shared.nClicks);
    EXPECT_EQ(std::vector<UINT>{IDC_REFLECT_EX}, parent.clicks);

    // WM_NOTIFY: the control answers, the parent's entry is not reached.
    NMHDR nmhdr = {button.m_hWnd, IDC_REFLECT, (UINT)NM_TEST_CODE};
    EXPECT_EQ(77, parent.SendMessage(WM_NOTIFY, IDC_REFLECT, (LPARAM)&nmhdr));
    EXPECT_EQ(1, button.nNotifies);
    EXPECT_EQ(0, parent.nNotifies);

    // Owner drawing: WM_DRAWITEM reaches DrawItem of the control.
    button.Invalidate();
    // Sends WM_PAINT at once instead of waiting for a message loop. The check below allows more
    // than one draw, since earlier painting may have counted as well.
    button.UpdateWindow();
    EXPECT_GE(button.nDraws, 1);

    // Colours: a NULL brush leaves the parent's default; a brush is used as the answer.
    CClientDC dc(&button);
    // Taken after the repaint, so that the single message sent below adds exactly one.
    int nCtlColorsBefore = button.nCtlColors; // painting asks too
    LRESULT lDefault = parent.SendMessage(WM_CTLCOLORBTN, (WPARAM)dc.m_hDC, (LPARAM)button.m_hWnd);
    EXPECT_EQ(nCtlColorsBefore + 1, button.nCtlColors);
    EXPECT_EQ((LRESULT)::DefWindowProc(parent.m_hWnd, WM_CTLCOLORBTN, (WPARAM)dc.m_hDC, (LPARAM)button.m_hWnd), lDefault);
    // The button stores just the handle, so brush must stay alive for as long as a colour message
    // can ask for it.
    CBrush brush(RGB(1, 2, 3));
    button.hBrush = brush;
    EXPECT_EQ((LRESULT)(HBRUSH)brush, parent.SendMessage(WM_CTLCOLORBTN, (WPARAM)dc.m_hDC, (LPARAM)button.m_hWnd));

    // Gives the handle back and leaves the window alive, still a child of parent. Only the link to
    // the C++ object goes.
    EXPECT_EQ(hButton, button.UnsubclassWindow());
    EXPECT_EQ(NULL, CWnd::FromHandlePermanent(hButton));
}

// ---- Accessibility ----------------------------------------------------------------------------
namespace
{
class NamedWnd : public CWnd
{
public:
    NamedWnd() { EnableActiveAccessibility(); }
    // Answers for the window itself and rejects child ids. The string passes to the caller, who
    // must free it.
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override
    {
        if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
            return E_INVALIDARG;
        *pszName = ::SysAllocString(L"通道");
        return S_OK;
    }
};
}

TEST(Accessibility, WindowAnswersThroughItsOwnOperations)
{
    ::CoInitialize(NULL);
    {
        // The inner block ends the lives of the windows before COM is shut down for this thread.
        TestFrame frame;
        NamedWnd wnd;
        ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &frame, 1));
        IAccessible* pAcc = NULL;
        // The request reaches the window as a message, and the object handed back adds a reference
        // that the test must release.
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(wnd.m_hWnd, OBJID_CLIENT, __uuidof(IAccessible), (void**)&pAcc));
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR bstrName = NULL;
        EXPECT_EQ(S_OK, pAcc->get_accName(self, &bstrName));
        EXPECT_STREQ(L"通道", bstrName);
        ::SysFreeString(bstrName);
        VARIANT role;
        ::VariantInit(&role);
        EXPECT_EQ(S_OK, pAcc->get_accRole(self, &role)); // the standard object's answer
        // pAcc is still held here on purpose: the object behind it must outlive the window and
        // notice that the window is gone.
        wnd.DestroyWindow();
        // A client holding the object after the window is gone gets an error, not a crash.
        EXPECT_NE(S_OK, pAcc->get_accName(self, &bstrName));
        pAcc->Release();
    }
    ::CoUninitialize();
}
