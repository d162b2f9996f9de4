// The menu bar in a plain frame and in an MDI frame: buttons built from menus, document
// menus that keep their edits, the maximized child's buttons, the keyboard, the saved state
// per menu and which menus the bar destroys.
#include <gtest/gtest.h>

#include <afxdoc.h>
#include <afxframe.h>

#include "QVTPGlobalData.h"
#include "QVTPMenuBar.h"
#include "QVTPMenuHash.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPVisualManagerVS2012.h"
#include "QVTPWorkspace.h"
#include "menubar_res.h"

#include <memory>
#include <vector>

namespace
{
// Makes a new menu on each call, so two loads of one id are separate handles with separate entries
// in the menu hash. The caller has to destroy the result.
HMENU Load(UINT uiId)
{
    return ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(uiId));
}

// Flattens the bar into one string, so that a single comparison checks number, order and kind of
// the buttons. A button with an empty text adds only its bar: after "&Help" it shows as a trailing
// "|", and between two others as "||".
CString Texts(const CQVTPToolBar& bar)
{
    CString s;
    for (int i = 0; i < bar.GetCount(); i++)
    {
        const CQVTPToolbarButton* p = bar.GetButton(i);
        if (!s.IsEmpty())
            s += _T("|");
        // The separator is told by its style and the two kinds of child buttons by their class;
        // only what is left is shown by its text.
        if (p->m_nStyle & CQVTPToolbarButton::StyleSeparator)
            s += _T("-");
        else if (p->IsKindOf(RUNTIME_CLASS(CQVTPToolbarSystemMenuButton)))
            s += _T("[sys]");
        else if (p->IsKindOf(RUNTIME_CLASS(CQVTPToolbarMenuButtonsButton)))
        {
            const UINT cmd = static_cast<const CQVTPToolbarMenuButtonsButton*>(p)->m_uiSystemCommand;
            // Every command other than SC_MINIMIZE and SC_RESTORE reads as "[close]".
            s += cmd == SC_MINIMIZE ? _T("[min]") : cmd == SC_RESTORE ? _T("[restore]") : _T("[close]");
        }
        else
            s += p->m_strText;
    }
    return s;
}

// A frame that records the messages its menu bar sends it.
class RecordingFrame : public CFrameWnd
{
public:
    // Message and wParam in order of arrival. Tests clear it just before the call they watch, so
    // what the set-up caused does not count.
    std::vector<std::pair<UINT, WPARAM>> received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the base class sees the message, so the frame's own handling still runs.
        if (message == QVTTOOLBAR_RESETMENU || message == 0x366)
            received.push_back({message, wParam});
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    // CFrameWnd's version deletes the object, which must not happen to a frame that is a member of
    // the fixture.
    void PostNcDestroy() override {} // on the stack
};

// A plain frame with a bar that has no menu yet. Each test calls BuildFromMenu itself, because the
// flags passed there are part of what is tested.
struct MenuBar : testing::Test
{
    void SetUp() override
    {
        // The toolbars share this state across the process. It is reset at both ends of a test so
        // that nothing set in one reaches the next.
        CQVTPToolBar::Statics().Reset();
        ASSERT_TRUE(frame.Create(NULL, _T("menu bar test"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300)));
        bar.reset(new CQVTPMenuBar);
        ASSERT_TRUE(bar->CreateToolBar(&frame));
        hMain = Load(IDR_TEST_MAIN);
        hDoc = Load(IDR_TEST_DOC);
    }
    void TearDown() override
    {
        // Empty when the test has already destroyed the bar itself, as
        // DestroysOnlyAMenuNobodyElseHolds does.
        if (bar)
        {
            bar->BuildFromMenu(NULL); // the test's menus are the test's to destroy
            bar->DestroyWindow();
            bar.reset();
        }
        frame.DestroyWindow();
        for (HMENU h : {hMain, hDoc})
        {
            // Entries are kept by handle, and Windows may give a freed handle value to a later
            // menu. A leftover entry could then bring back another test's buttons.
            qvtpMenuHash.RemoveMenu(h);
            if (::IsMenu(h))
                ::DestroyMenu(h);
        }
        CQVTPToolBar::Statics().Reset();
    }
    // Declared before the bar, so that its destructor runs after the bar's.
    RecordingFrame frame;
    std::unique_ptr<CQVTPMenuBar> bar;
    HMENU hMain = NULL, hDoc = NULL;
};
} // namespace

TEST_F(MenuBar, ButtonsFromTheMenu)
{
    // The second argument also makes this the default menu, which is why GetDefaultMenu returns it
    // below.
    bar->BuildFromMenu(hMain, TRUE);
    EXPECT_EQ(bar->GetMenu(), hMain);
    EXPECT_EQ(bar->GetDefaultMenu(), hMain);
    EXPECT_STREQ(Texts(*bar), _T("&File|-|&View|&Help!"));

    CQVTPToolbarMenuButton* pFile = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, bar->GetButton(0));
    ASSERT_NE(pFile, nullptr);
    // An item that opens a popup has no command of its own, so its button carries id 0. "Help!"
    // below has no popup and keeps its command id.
    EXPECT_EQ(pFile->m_nID, 0u);
    EXPECT_TRUE(pFile->m_bText);
    EXPECT_FALSE(pFile->m_bImage);
    EXPECT_EQ(pFile->GetCommands().GetCount(), 4); // New, Open, separator, Exit
    CQVTPToolbarMenuButton* pView = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, bar->GetButton(2));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetCommands().GetCount(), 1); // the Zoom sub-menu

    // A top-level item without a popup becomes an ordinary button rather than a menu button, still
    // with text and no image.
    const CQVTPToolbarButton* pHelp = bar->GetButton(3);
    EXPECT_FALSE(pHelp->IsKindOf(RUNTIME_CLASS(CQVTPToolbarMenuButton)));
    EXPECT_EQ(pHelp->m_nID, (UINT)ID_TEST_HELP);
    EXPECT_TRUE(pHelp->m_bText);
    EXPECT_FALSE(pHelp->m_bImage);

    CString strName;
    bar->GetWindowText(strName);
    EXPECT_STREQ(strName, _T("Menu Bar"));
    EXPECT_FALSE(bar->CanBeClosed());
}

TEST_F(MenuBar, NullMenuKeepsTheButtons)
{
    bar->BuildFromMenu(hMain, TRUE);
    // Only the handle is let go; the four buttons, separator included, stay. Both fixtures use
    // this call in TearDown to take their menus back before the bar is destroyed.
    bar->BuildFromMenu(NULL);
    EXPECT_EQ(bar->GetMenu(), nullptr);
    EXPECT_EQ(bar->GetCount(), 4);
}

TEST_F(MenuBar, DocumentMenuSwitchKeepsEachMenusEdits)
{
    bar->BuildFromMenu(hMain, TRUE);
    bar->RemoveButton(3); // the user drags "Help!" off
    // Leaving a menu keeps its present buttons under its handle, and coming back restores them
    // instead of reading the menu again. So hMain later returns with three buttons and hDoc with
    // two.
    bar->BuildFromMenu(hDoc);
    EXPECT_STREQ(Texts(*bar), _T("&File|&Edit|&Help"));
    // Index 1 is "&Edit" here, since this menu has no separator after "&File".
    bar->RemoveButton(1);
    bar->BuildFromMenu(hMain);
    EXPECT_STREQ(Texts(*bar), _T("&File|-|&View"));
    bar->BuildFromMenu(hDoc);
    EXPECT_STREQ(Texts(*bar), _T("&File|&Help"));
    // Forced: back to the menu's own items.
    bar->BuildFromMenu(hDoc, FALSE, TRUE);
    EXPECT_STREQ(Texts(*bar), _T("&File|&Edit|&Help"));
}

// A look of an application's own that hides menu prefixes and says nothing more.
class CPrefixHiddenLook : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(CPrefixHiddenLook)
public:
    BOOL IsMenuTextPrefixHidden() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CPrefixHiddenLook, CQVTPVisualManager)

// The VS2012 look, and any look that hides menu prefixes, shows menu-bar captions in
// capitals; the texts themselves and the buttons of other bars keep their case.
TEST_F(MenuBar, CaptionsInCapitalsWhereTheLookAsksForThem)
{
    bar->BuildFromMenu(hMain, TRUE);
    // An ordinary toolbar as the counterpart: its caption has small letters, so capitals spreading
    // beyond the menu bar would show.
    CQVTPToolBar other;
    ASSERT_TRUE(other.CreateToolBar(&frame, WS_CHILD | CBRS_TOP, 0xE901));
    other.InsertButton(new CQVTPToolbarButton(ID_TEST_HELP, -1, _T("&Help!")));
    struct
    {
        CRuntimeClass* pTheme;
        LPCTSTR menuBarText;
    } cases[] = {{RUNTIME_CLASS(CQVTPVisualManager), _T("&File")},
                 {RUNTIME_CLASS(CQVTPVisualManagerVS2012), _T("&FILE")},
                 {RUNTIME_CLASS(CPrefixHiddenLook), _T("&FILE")}};
    for (const auto& c : cases)
    {
        // The bar is not rebuilt after the change of look, so GetDisplayText has to follow the
        // manager in force at the time of the call while m_strText stays as it was.
        CQVTPVisualManager::SetDefaultManager(c.pTheme);
        EXPECT_STREQ(bar->GetButton(0)->GetDisplayText(), c.menuBarText) << c.pTheme->m_lpszClassName;
        EXPECT_STREQ(bar->GetButton(0)->m_strText, _T("&File"));
        EXPECT_STREQ(other.GetButton(0)->GetDisplayText(), _T("&Help!")) << c.pTheme->m_lpszClassName;
    }
    // The manager is shared by the whole process; the last look tried would otherwise stay on for
    // the tests that follow.
    CQVTPVisualManager::SetDefaultManager(NULL);
    other.DestroyWindow();
}

TEST_F(MenuBar, EmptyBarMeasuresOneButton)
{
    EXPECT_EQ(bar->GetCount(), 0);
    // With no buttons to add up, the size falls back to that of one button, so an empty bar does
    // not shrink to nothing.
    EXPECT_EQ(bar->CalcBarSize(CSize(0, 0), FALSE, TRUE), bar->GetButtonSize());
}

TEST_F(MenuBar, LeftAndRightWrapAndSwapOnRightToLeftBars)
{
    bar->BuildFromMenu(hMain, TRUE);
    bar->SendMessage(WM_SETFOCUS); // highlights the first item
    ASSERT_EQ(bar->GetHighlightedIndex(), 0);
    // Hands the key straight to the bar without a message loop. The result tells whether the bar
    // used the key up.
    auto press = [&](UINT vk) {
        MSG msg = {bar->m_hWnd, WM_KEYDOWN, vk, 1, 0, {0, 0}};
        return bar->PreTranslateMessage(&msg);
    };
    // From the first item, Left wraps to the last: index 0 goes to 3.
    EXPECT_TRUE(press(VK_LEFT));
    EXPECT_EQ(bar->GetHighlightedIndex(), 3);
    EXPECT_TRUE(press(VK_RIGHT));
    EXPECT_EQ(bar->GetHighlightedIndex(), 0);
    // Tab steps forward like Right, from 0 to 1.
    EXPECT_TRUE(press(VK_TAB));
    EXPECT_EQ(bar->GetHighlightedIndex(), 1);

    // On a mirrored bar the next item lies to the left, so Left now goes forward from 1 to 2;
    // unmirrored it would go back to 0.
    bar->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    EXPECT_TRUE(press(VK_LEFT));
    EXPECT_EQ(bar->GetHighlightedIndex(), 2);
    bar->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

TEST_F(MenuBar, EnterOnACommandPostsIt)
{
    bar->BuildFromMenu(hMain, TRUE);
    bar->SendMessage(WM_SETFOCUS);
    MSG left = {bar->m_hWnd, WM_KEYDOWN, VK_LEFT, 1, 0, {0, 0}};
    bar->PreTranslateMessage(&left); // "Help!"
    MSG enter = {bar->m_hWnd, WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
    EXPECT_TRUE(bar->PreTranslateMessage(&enter));
    MSG posted;
    // The command is posted, not sent, so it waits in the queue with the frame as its target.
    // Taking it out here checks it without running a handler.
    ASSERT_TRUE(::PeekMessage(&posted, frame.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(posted.wParam), ID_TEST_HELP);
}

TEST_F(MenuBar, DestroysOnlyAMenuNobodyElseHolds)
{
    // A menu of the frame stays: the frame destroys it.
    frame.m_hMenuDefault = hMain;
    bar->BuildFromMenu(hMain, TRUE);
    // The bar decides about its menu while it is being destroyed, so the frame has to name hMain
    // before this call.
    bar->DestroyWindow();
    bar.reset();
    EXPECT_TRUE(::IsMenu(hMain));
    // From here the frame no longer claims hMain, and destroying it is left to TearDown.
    frame.m_hMenuDefault = NULL;

    // A template's shared menu stays: the template destroys it.
    {
        // The application object owns the template and deletes it at the end of this block, and
        // the shared menu goes with it. The check on hShared therefore has to stand inside the
        // block.
        CWinApp app(_T("VornaMenuBarTest"));
        CMultiDocTemplate* pTemplate = new CMultiDocTemplate(IDR_TEST_DOC, RUNTIME_CLASS(CDocument),
                                                             RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView));
        app.AddDocTemplate(pTemplate);
        CQVTPMenuBar* pBar = new CQVTPMenuBar;
        ASSERT_TRUE(pBar->CreateToolBar(&frame));
        pBar->BuildFromMenu(pTemplate->m_hMenuShared);
        const HMENU hShared = pTemplate->m_hMenuShared;
        pBar->DestroyWindow();
        delete pBar;
        EXPECT_TRUE(::IsMenu(hShared));
        // Taken out while the handle is still valid, before the template destroys the menu.
        qvtpMenuHash.RemoveMenu(hShared);
    }

    // A menu only the bar holds goes with it, and out of the hash.
    const HMENU hOwn = Load(IDR_TEST_DOC);
    CQVTPMenuBar* pBar = new CQVTPMenuBar;
    ASSERT_TRUE(pBar->CreateToolBar(&frame));
    pBar->BuildFromMenu(hOwn, TRUE);
    // Switching away and back makes the bar store buttons for hOwn. Without that, the last check
    // would hold simply because the hash never had an entry.
    pBar->BuildFromMenu(hDoc);
    pBar->BuildFromMenu(hOwn, TRUE);
    pBar->DestroyWindow();
    delete pBar;
    EXPECT_FALSE(::IsMenu(hOwn));
    EXPECT_FALSE(qvtpMenuHash.IsStored(hOwn));
}

TEST_F(MenuBar, SystemButtonClickOutsideAnMDIFrameIsRefused)
{
    CQVTPToolbarMenuButtonsButton close(SC_CLOSE);
    // TRUE means the click has been dealt with, even though there is no MDI child to close. The
    // plain button below gets FALSE, as it is no business of the menu bar.
    EXPECT_TRUE(bar->OnButtonClicked(&close)); // beeps
    CQVTPToolbarButton plain(ID_TEST_NEW, -1);
    EXPECT_FALSE(bar->OnButtonClicked(&plain));
}

// ---- saved state ---------------------------------------------------------------------------------

namespace
{
// Both constants name the same key: this one, with the closing backslash, is for SaveState and
// LoadState, the other for RegDeleteTreeW. Changed apart, the clean-up would miss what the tests
// store.
const TCHAR kProfile[] = _T("Software\\VornaMenuBarTest\\");
const WCHAR kRoot[] = L"Software\\VornaMenuBarTest";
} // namespace

TEST_F(MenuBar, StateRoundTripAndResetWhenTheResourceChanged)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    CQVTPWorkspace workspace(TRUE); // original items are tracked
    bar->BuildFromMenu(hMain, TRUE);
    // The state is saved together with the items of this resource. LoadState compares them to tell
    // whether the stored buttons still fit.
    bar->SetDefaultMenuResource(IDR_TEST_MAIN);
    bar->RemoveButton(3);
    EXPECT_TRUE(bar->SaveState(kProfile));

    // Same resource: the edit comes back, nothing is reset.
    bar->BuildFromMenu(hMain, TRUE, TRUE);
    // The forced rebuild has brought "&Help!" back, so the three buttons expected after the load
    // can come only from the stored state.
    ASSERT_EQ(bar->GetCount(), 4);
    frame.received.clear();
    EXPECT_TRUE(bar->LoadState(kProfile));
    EXPECT_STREQ(Texts(*bar), _T("&File|-|&View"));
    EXPECT_TRUE(frame.received.empty());

    // The state was stored for other resource items: the resource wins, the owner is told.
    bar->SetDefaultMenuResource(IDR_TEST_DOC);
    EXPECT_TRUE(bar->LoadState(kProfile));
    // Only the resource id was changed; the bar still holds hMain, so the reset brings back all
    // four of hMain's buttons, not those of the document menu.
    EXPECT_STREQ(Texts(*bar), _T("&File|-|&View|&Help!"));
    ASSERT_EQ(frame.received.size(), 1u);
    EXPECT_EQ(frame.received[0].first, QVTTOOLBAR_RESETMENU);
    EXPECT_EQ(frame.received[0].second, (WPARAM)IDR_TEST_DOC);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
}

TEST_F(MenuBar, NothingStoredResetsWithoutTheHelpHitTest)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    bar->BuildFromMenu(hMain, TRUE);
    bar->RemoveButton(0);
    frame.received.clear();
    // TRUE even with nothing stored: the bar falls back to its menu, which also undoes the removal
    // of "&File".
    EXPECT_TRUE(bar->LoadState(kProfile));
    EXPECT_STREQ(Texts(*bar), _T("&File|-|&View|&Help!"));
    // Resource id 0: only the reset message, never 0x366.
    ASSERT_EQ(frame.received.size(), 1u);
    EXPECT_EQ(frame.received[0].first, QVTTOOLBAR_RESETMENU);
    // This test never calls SetDefaultMenuResource, so the message carries id 0.
    EXPECT_EQ(frame.received[0].second, 0u);
}

// ---- MDI child buttons ----------------------------------------------------------------------------

namespace
{
// A bar in an MDI frame, already built. Unlike in the MenuBar fixture, hMain is loaded from
// IDR_TEST_DOC here, so the items are File, Edit and Help without a separator; the frame itself is
// loaded with IDR_TEST_MAIN.
struct MdiMenuBar : testing::Test
{
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        pFrame = new CMDIFrameWnd;
        ASSERT_TRUE(pFrame->LoadFrame(IDR_TEST_MAIN, WS_OVERLAPPEDWINDOW));
        pFrame->MoveWindow(0, 0, 700, 400, FALSE);
        bar.reset(new CQVTPMenuBar);
        ASSERT_TRUE(bar->CreateToolBar(pFrame));
        hMain = Load(IDR_TEST_DOC);
        bar->BuildFromMenu(hMain, TRUE);
    }
    void TearDown() override
    {
        bar->BuildFromMenu(NULL);
        bar->DestroyWindow();
        bar.reset();
        pFrame->DestroyWindow(); // deletes itself and its children
        // No IsMenu check is needed: the bar gave the handle up at the start of TearDown and so
        // left the menu alone.
        qvtpMenuHash.RemoveMenu(hMain);
        ::DestroyMenu(hMain);
        CQVTPToolBar::Statics().Reset();
    }
    // The child deletes itself with its window, so tests that close it keep the window handle and
    // not the pointer. The check inside is an EXPECT because a gtest ASSERT cannot be used in a
    // function that returns a value.
    CMDIChildWnd* NewChild(DWORD dwStyle)
    {
        CMDIChildWnd* pChild = new CMDIChildWnd;
        EXPECT_TRUE(pChild->Create(NULL, _T("child"), WS_CHILD | WS_VISIBLE | dwStyle, CFrameWnd::rectDefault, pFrame));
        return pChild;
    }
    CMDIFrameWnd* pFrame = NULL;
    std::unique_ptr<CQVTPMenuBar> bar;
    HMENU hMain = NULL;
};
} // namespace

TEST_F(MdiMenuBar, MaximizedChildLendsItsButtons)
{
    // Without a minimize box the child lends no "[min]", which leaves two caption buttons. The
    // system menu button at the left is not part of that count.
    CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX);
    bar->SetChildButtonsMode(TRUE, pChild, TRUE);
    EXPECT_TRUE(bar->IsMaximizeMode());
    EXPECT_STREQ(Texts(*bar), _T("[sys]|&File|&Edit|&Help|[restore]|[close]"));
    EXPECT_EQ(bar->GetSystemButtonsCount(), 2);
    ASSERT_NE(bar->GetSystemMenuButton(), nullptr);
    EXPECT_EQ(bar->GetButton(5)->m_nStyle & CQVTPToolbarButton::StyleDisabled, 0u);
    // The caption buttons sit at the right end, one system button size each, 1 apart.
    CRect client;
    bar->GetClientRect(&client);
    const CSize size = bar->GetSystemButtonSize();
    EXPECT_EQ(bar->GetButton(5)->Rect().Size(), size);
    // The right edge of a rectangle lies just outside it, so this is a gap of one pixel: if
    // "[close]" begins at 680, "[restore]" ends at 679.
    EXPECT_EQ(bar->GetButton(4)->Rect().right, bar->GetButton(5)->Rect().left - 1);

    bar->SetChildButtonsMode(FALSE, NULL, TRUE);
    EXPECT_FALSE(bar->IsMaximizeMode());
    EXPECT_STREQ(Texts(*bar), _T("&File|&Edit|&Help"));

    // Through a rebuild of another menu and back the buttons stay.
    bar->SetChildButtonsMode(TRUE, pChild, TRUE);
    const HMENU hOther = Load(IDR_TEST_MAIN);
    // Only the items between the system menu button and the caption buttons are exchanged. The
    // child's buttons must not be kept with either menu, or they would appear twice after the
    // switch back.
    bar->BuildFromMenu(hOther);
    EXPECT_STREQ(Texts(*bar), _T("[sys]|&File|-|&View|&Help!|[restore]|[close]"));
    bar->BuildFromMenu(hMain);
    EXPECT_STREQ(Texts(*bar), _T("[sys]|&File|&Edit|&Help|[restore]|[close]"));
    // Safe to do only now that the bar has gone back to hMain.
    qvtpMenuHash.RemoveMenu(hOther);
    ::DestroyMenu(hOther);
}

TEST_F(MdiMenuBar, GrayedCloseDisablesTheButtonAndTheDoubleClick)
{
    CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW);
    // With FALSE, GetSystemMenu gives the window's own copy of the menu, so graying Close affects
    // this child alone. It happens before the buttons are made, because "[close]" takes its
    // disabled style from it.
    const HMENU hSys = ::GetSystemMenu(pChild->m_hWnd, FALSE);
    ASSERT_NE(hSys, nullptr);
    ::EnableMenuItem(hSys, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    bar->SetChildButtonsMode(TRUE, pChild, TRUE);
    EXPECT_STREQ(Texts(*bar), _T("[sys]|&File|&Edit|&Help|[min]|[restore]|[close]"));
    EXPECT_NE(bar->GetButton(6)->m_nStyle & CQVTPToolbarButton::StyleDisabled, 0u);

    const HWND hwndChild = pChild->m_hWnd;
    bar->GetSystemMenuButton()->OnDoubleClick(bar.get());
    EXPECT_TRUE(::IsWindow(hwndChild));

    ::EnableMenuItem(hSys, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    // The buttons were not made again in between, so the double-click reads the state of Close
    // when it happens. The child is deleted by this, and only hwndChild may be used afterwards.
    bar->GetSystemMenuButton()->OnDoubleClick(bar.get());
    EXPECT_FALSE(::IsWindow(hwndChild));
}

TEST_F(MdiMenuBar, SystemMenuShowsTheChildsCurrentStates)
{
    CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW);
    bar->SetChildButtonsMode(TRUE, pChild, TRUE);
    CQVTPToolbarSystemMenuButton* pSysButton = bar->GetSystemMenuButton();
    ASSERT_NE(pSysButton, nullptr);
    // Changed after the button was made.
    ::EnableMenuItem(::GetSystemMenu(pChild->m_hWnd, FALSE), SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
    // The menu is put together on request, so it must show SC_SIZE as it is now and not as it was
    // when the button was made. The caller destroys it.
    const HMENU hShown = pSysButton->CreateMenu();
    ASSERT_NE(hShown, nullptr);
    EXPECT_NE(::GetMenuState(hShown, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    ::DestroyMenu(hShown);
}

TEST_F(MdiMenuBar, ChildWithoutOwnIconShowsTheClassIcon)
{
    CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW);
    // Clears the child's small icon before the button is made, so the button has to look further.
    pChild->SendMessage(WM_SETICON, ICON_SMALL, 0);
    bar->SetChildButtonsMode(TRUE, pChild, TRUE);
    const HICON hClass = (HICON)::GetClassLongPtr(pChild->m_hWnd, GCLP_HICON);
    CQVTPToolbarSystemMenuButton* pSysButton = bar->GetSystemMenuButton();
    ASSERT_NE(pSysButton, nullptr);
    // The order after the window's own icon is the class icon, then the application default.
    // Either may apply, depending on how the window class was registered.
    EXPECT_EQ(pSysButton->GetIcon(), hClass != NULL ? hClass : qvtpGlobalData.DefaultAppIcon);
    EXPECT_NE(pSysButton->GetIcon(), nullptr);
}

TEST_F(MdiMenuBar, CaptionButtonsSendTheirCommandToTheActiveChild)
{
    CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW);
    // The click goes to the frame's active child. Neither the button nor the bar is given pChild
    // here, and the maximized mode is never turned on.
    pFrame->MDIActivate(pChild);
    const HWND hwndChild = pChild->m_hWnd;
    CQVTPToolbarMenuButtonsButton close(SC_CLOSE);
    EXPECT_TRUE(bar->OnButtonClicked(&close));
    EXPECT_FALSE(::IsWindow(hwndChild));
}

TEST_F(MdiMenuBar, StatesNeverHoldTheChildButtons)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW);
    pFrame->MDIActivate(pChild);
    bar->SetChildButtonsMode(TRUE, pChild, TRUE);
    // Saving must leave the child's buttons out of the state and yet on the bar.
    EXPECT_TRUE(bar->SaveState(kProfile));
    EXPECT_STREQ(Texts(*bar), _T("[sys]|&File|&Edit|&Help|[min]|[restore]|[close]"));
    // Had the buttons been stored, the load would add a second set to the one the child calls for.
    EXPECT_TRUE(bar->LoadState(kProfile));
    EXPECT_STREQ(Texts(*bar), _T("[sys]|&File|&Edit|&Help|[min]|[restore]|[close]"));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
}

TEST_F(MenuBar, EscapeEndsTheShowAllState)
{
    bar->BuildFromMenu(hMain, TRUE);
    bar->SendMessage(WM_SETFOCUS);
    // The flag belongs to the class and so to every menu bar; Escape has to clear it as well as
    // drop the highlight, which reads as -1.
    CQVTPMenuBar::SetShowAllItems(TRUE);
    MSG esc = {bar->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
    EXPECT_TRUE(bar->PreTranslateMessage(&esc));
    EXPECT_FALSE(CQVTPMenuBar::IsShowAllItems());
    EXPECT_EQ(bar->GetHighlightedIndex(), -1);
}

TEST_F(MdiMenuBar, ButtonsPutBackFollowTheChildsStylesNow)
{
    CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW);
    pFrame->MDIActivate(pChild);
    bar->SetChildButtonsMode(TRUE, pChild, TRUE);
    ASSERT_EQ(bar->GetSystemButtonsCount(), 3);
    bar->SetChildButtonsMode(FALSE, NULL, TRUE);
    pChild->ModifyStyle(WS_MINIMIZEBOX, 0);
    // Gets no child and no old list of buttons: the styles are read again, so the minimize box
    // removed above is missing and two caption buttons remain.
    bar->RestoreChildButtonsMode(FALSE);
    EXPECT_STREQ(Texts(*bar), _T("[sys]|&File|&Edit|&Help|[restore]|[close]"));
    EXPECT_EQ(bar->GetSystemButtonsCount(), 2);
    // Taken off again, exactly the child's buttons go.
    bar->SetChildButtonsMode(FALSE, NULL, TRUE);
    // The count has to be that of the buttons put back. Taking off three, as first shown, would
    // remove "&Help" along with "[restore]" and "[close]".
    EXPECT_STREQ(Texts(*bar), _T("&File|&Edit|&Help"));
}

TEST_F(MenuBar, MenuButtonsTakeTheGlobalButtonSize)
{
    bar->BuildFromMenu(hMain, TRUE);
    struct
    {
        int index;
        BOOL global;
    } cases[] = {{0, TRUE}, {2, TRUE}, {3, FALSE}}; // File, View: menus; Help!: a command
    for (const auto& c : cases)
        EXPECT_EQ(c.global, bar->UsesGlobalButtonSize(bar->GetButton(c.index))) << c.index;
}

// A help combo box joins the items once, stands at the right end before the caption buttons
// of a maximized child with its configured width, and keeps its prompt in its archive.
TEST_F(MdiMenuBar, HelpComboStandsBeforeTheCaptionButtons)
{
    const UINT kHelpCombo = 33001;
    // Set before the build, because it is BuildFromMenu that adds the combo box to the items.
    bar->SetHelpCombobox(kHelpCombo, 120, _T("Type a question"));
    bar->BuildFromMenu(hMain, TRUE, TRUE);
    bar->BuildFromMenu(hMain, TRUE, TRUE); // built again: still one combo
    // The combo box has no text, so the closing "|" stands for it.
    EXPECT_STREQ(Texts(*bar), _T("&File|&Edit|&Help|"));
    CQVTPToolbarComboBoxButton* pCombo = bar->GetHelpComboButton();
    ASSERT_NE(pCombo, nullptr);
    ASSERT_TRUE(pCombo->IsKindOf(RUNTIME_CLASS(CQVTPHelpComboBoxButton)));
    EXPECT_EQ(pCombo, bar->GetButton(3));
    EXPECT_STREQ(pCombo->GetPrompt(), _T("Type a question"));
    // The low two bits hold the kind of combo box; CBS_DROPDOWN is 2, while a list without an edit
    // field would be 3.
    EXPECT_EQ(pCombo->m_dwStyle & 3, (DWORD)CBS_DROPDOWN);
    EXPECT_EQ(pCombo->GetImage(), -1);

    // Without caption buttons it ends at the right of the client area inside the borders.
    bar->SetWindowPos(NULL, 0, 0, 600, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    // Places the buttons for the new width of 600, so that the rectangles read below are not those
    // of an earlier size.
    bar->ArrangeButtons();
    CRect rectInside;
    bar->GetClientRect(&rectInside);
    bar->ShrinkToClientArea(rectInside, TRUE);
    EXPECT_EQ(pCombo->Rect().right, rectInside.right);
    EXPECT_EQ(pCombo->Rect().Width(), 120);
    EXPECT_TRUE(pCombo->IsVisible());

    // A maximized child's buttons come after it; it ends where the first of them begins.
    CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW);
    bar->SetChildButtonsMode(TRUE, pChild, TRUE);
    // The empty entry between "&Help" and "[min]" is the combo box. That puts it at index 4 and
    // "[min]" at 5.
    EXPECT_STREQ(Texts(*bar), _T("[sys]|&File|&Edit|&Help||[min]|[restore]|[close]"));
    bar->SetWindowPos(NULL, 0, 0, 600, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar->ArrangeButtons();
    EXPECT_EQ(pCombo->Rect().right, bar->GetButton(5)->Rect().left);
    EXPECT_EQ(pCombo->Rect().Width(), 120);
    EXPECT_LT(bar->GetButton(3)->Rect().right, pCombo->Rect().left); // Help is left of it

    // The archive: the combo's own data, then the prompt once more.
    CMemFile fileCombo, fileHelp;
    {
        // An ordinary combo box with the same id, width and prompt, followed by the prompt by
        // hand, gives the bytes the help combo box is expected to write.
        CQVTPToolbarComboBoxButton plain(kHelpCombo, -1, CBS_DROPDOWN, 120);
        plain.SetPrompt(_T("Type a question"));
        // The archive is buffered and writes out its rest when it is destroyed, so each one has a
        // block of its own that ends before the lengths are compared.
        CArchive ar(&fileCombo, CArchive::store);
        plain.Serialize(ar);
        CString strPrompt(_T("Type a question"));
        ar << strPrompt;
    }
    {
        CQVTPHelpComboBoxButton help(kHelpCombo, 120, _T("Type a question"));
        CArchive ar(&fileHelp, CArchive::store);
        help.Serialize(ar);
    }
    ASSERT_EQ(fileCombo.GetLength(), fileHelp.GetLength());
    std::vector<BYTE> bytesCombo((size_t)fileCombo.GetLength()), bytesHelp((size_t)fileHelp.GetLength());
    fileCombo.SeekToBegin();
    fileCombo.Read(bytesCombo.data(), (UINT)bytesCombo.size());
    fileHelp.SeekToBegin();
    fileHelp.Read(bytesHelp.data(), (UINT)bytesHelp.size());
    EXPECT_EQ(bytesCombo, bytesHelp);
    fileHelp.SeekToBegin();
    CArchive arLoad(&fileHelp, CArchive::load);
    // Made without id or prompt, so both values checked below can come only from the archive.
    CQVTPHelpComboBoxButton loaded;
    loaded.Serialize(arLoad);
    EXPECT_STREQ(loaded.GetPrompt(), _T("Type a question"));
    EXPECT_EQ(loaded.m_nID, kHelpCombo);
}

TEST_F(MdiMenuBar, DropsStayAmongTheItemsAndBeforeTheHelpCombo)
{
    CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW);
    bar->SetChildButtonsMode(TRUE, pChild, TRUE);
    bar->SetWindowPos(NULL, 0, 0, 600, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar->ArrangeButtons();
    ASSERT_STREQ(Texts(*bar), _T("[sys]|&File|&Edit|&Help|[min]|[restore]|[close]"));
    // Indexes follow the text just checked: 0 is the system menu button, 3 is "&Help" and 6 is
    // "[close]".
    const CRect sys = bar->GetButton(0)->Rect();
    const CRect help = bar->GetButton(3)->Rect();
    const CRect close = bar->GetButton(6)->Rect();
    CRect rect;
    // Before the child's system menu: refused.
    EXPECT_EQ(bar->CalcDropMarkerRect(CPoint(sys.left + 1, sys.CenterPoint().y), rect), -1);
    EXPECT_TRUE(rect.IsRectEmpty());
    // Past the caption buttons: after Help, the marker on Help's right edge.
    EXPECT_EQ(bar->CalcDropMarkerRect(CPoint(close.right - 1, close.CenterPoint().y), rect), 4);
    // The marker is 6 wide and centred on the edge: with "&Help" ending at 120 it runs from 117 to
    // 123.
    EXPECT_EQ(rect.left, help.right - 3);
    EXPECT_EQ(rect.Width(), 6);
    EXPECT_EQ(rect.CenterPoint().y, help.CenterPoint().y);
    // Between the items the toolbar's rule holds.
    const CRect edit = bar->GetButton(2)->Rect();
    // Two pixels inside the right edge of "&Edit" (index 2) counts as behind it, hence 3.
    EXPECT_EQ(bar->CalcDropMarkerRect(CPoint(edit.right - 2, edit.CenterPoint().y), rect), 3);

    // With a help combo box behind the items nothing goes after it.
    bar->SetChildButtonsMode(FALSE, NULL, TRUE);
    bar->SetHelpCombobox(33001, 120, _T("Type a question"));
    bar->BuildFromMenu(hMain, TRUE, TRUE);
    bar->SetWindowPos(NULL, 0, 0, 600, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar->ArrangeButtons();
    ASSERT_STREQ(Texts(*bar), _T("&File|&Edit|&Help|"));
    const CRect combo = bar->GetButton(3)->Rect();
    // The items are 0 to 2 and the combo box is 3. A drop on its far end still gives 3, which puts
    // the new button before it; behind it would be 4.
    EXPECT_EQ(bar->CalcDropMarkerRect(CPoint(combo.right - 1, combo.CenterPoint().y), rect), 3);
}

TEST_F(MenuBar, AHiddenMenuBarShowsWhileCustomizingAndHidesAfter)
{
    bar->BuildFromMenu(hMain, TRUE);
    // Both starting states are tried: a hidden bar must be hidden again afterwards, and a visible
    // one must not become hidden.
    for (BOOL bHidden : {FALSE, TRUE})
    {
        bar->SetHiddenMode(bHidden);
        // Customizing begins with TRUE and ends with FALSE. The bar has to remember its hidden
        // mode in between, since IsHiddenMode answers FALSE meanwhile.
        bar->EnableButtonControls(TRUE);
        EXPECT_FALSE(bar->IsHiddenMode());
        bar->EnableButtonControls(FALSE);
        EXPECT_EQ(bar->IsHiddenMode(), bHidden);
    }
}
