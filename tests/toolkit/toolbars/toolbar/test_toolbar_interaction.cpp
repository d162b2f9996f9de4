// Toolbar interaction by sent mouse messages: hot tracking, press and release, check boxes,
// the command-UI update, status prompts, mnemonics and tooltip texts with the shortcut key.
#include "QVTPToolBar.h"
#include "QVTPGlobalData.h"
#include "QVTPKeyboardManager.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPMenuBar.h"
#include "QVTPMenuHash.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPTooltipManager.h"
#include "QVTPToolbarMenuButton.h"

#include <afxcmn.h>
#include <afxframe.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const UINT kCut = 100;        // handled
const UINT kDisabled = 101;   // its update handler disables it
const UINT kThirdState = 102; // its update handler sets the indeterminate state
const UINT kUnhandled = 103;  // nobody handles it
const UINT kRenamed = 105;    // its update handler gives it a text with a shortcut after a tab
const UINT kRadio = 106;      // its update handler sets the radio mark
const UINT kCheckThree = 107; // its update handler checks it with the value 3
const UINT kTipCmd = 30200;   // "Cut the selection\nCu&t"

class TestFrame : public CFrameWnd
{
public:
    std::vector<UINT> commands, prompts;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETMESSAGESTRING)
            prompts.push_back((UINT)wParam);
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    afx_msg void OnCut() {}
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateThirdState(CCmdUI* pCmdUI) { pCmdUI->SetCheck(2); }
    afx_msg void OnUpdateRenamed(CCmdUI* pCmdUI) { pCmdUI->SetText(_T("Open a long name\tCtrl+O")); }
    afx_msg void OnUpdateRadio(CCmdUI* pCmdUI) { pCmdUI->SetRadio(TRUE); }
    afx_msg void OnUpdateCheckThree(CCmdUI* pCmdUI) { pCmdUI->SetCheck(3); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_COMMAND(kCut, OnCut)
ON_UPDATE_COMMAND_UI(kDisabled, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(kThirdState, OnUpdateThirdState)
ON_UPDATE_COMMAND_UI(kRenamed, OnUpdateRenamed)
ON_UPDATE_COMMAND_UI(kRadio, OnUpdateRadio)
ON_UPDATE_COMMAND_UI(kCheckThree, OnUpdateCheckThree)
END_MESSAGE_MAP()

class TestBar : public CQVTPToolBar
{
public:
    using CQVTPToolBar::m_iHotRequest;
    using CQVTPToolBar::m_bIgnoreSetText;
    using CQVTPToolBar::m_iPressed;
    // The frame's tooltip hook, when a test sets a text.
    BOOL GetButtonTooltipText(const CQVTPToolbarButton* pButton, CString& strText) const override
    {
        if (strFrameTip.IsEmpty() || pButton->m_nID != kCut)
            return FALSE;
        strText = strFrameTip;
        return TRUE;
    }
    CString strFrameTip;
};

CString LayoutName(UINT vk)
{
    const UINT scan = ::MapVirtualKey(vk, MAPVK_VK_TO_VSC);
    TCHAR sz[50] = {0};
    ::GetKeyNameText((LONG)((scan << 16) + 1), sz, 50);
    CString s(sz);
    s.MakeLower();
    if (!s.IsEmpty() && s[0] >= 'a' && s[0] <= 'z')
        s.SetAt(0, (TCHAR)(s[0] - 'a' + 'A'));
    return s;
}

class ToolBarInteraction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        frame = new TestFrame;
        ASSERT_TRUE(frame->Create(NULL, _T("Toolbar interaction"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
        bar.reset(new TestBar);
        ASSERT_TRUE(bar->CreateToolBar(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    }
    void TearDown() override
    {
        bar->DestroyWindow();
        bar.reset();
        frame->DestroyWindow(); // the frame deletes itself
        CQVTPToolBar::Statics().Reset();
    }
    void Load(std::vector<UINT> ids)
    {
        ASSERT_TRUE(bar->SetButtons(ids.data(), (int)ids.size(), TRUE));
        bar->SetWindowPos(NULL, 0, 0, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        bar->ArrangeButtons();
    }
    LPARAM At(int i)
    {
        const CPoint p = bar->GetButton(i)->m_rect.CenterPoint();
        return MAKELPARAM(p.x, p.y);
    }
    LPARAM Outside() { return MAKELPARAM(290, 15); }
    void Click(int i)
    {
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(i));
        bar->SendMessage(WM_LBUTTONUP, 0, At(i));
    }
    void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
    UINT Style(int i) { return bar->GetButtonStyle(i); }

    TestFrame* frame = nullptr;
    std::unique_ptr<TestBar> bar;
};
} // namespace

TEST_F(ToolBarInteraction, PressAndReleaseOnAButtonRunsItsCommand)
{
    Load({kCut, 0, kUnhandled});
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(0));
    EXPECT_EQ(bar->GetPressedIndex(), 0);
    EXPECT_TRUE(Style(0) & CQVTPToolbarButton::StylePressed);
    EXPECT_EQ(frame->prompts.back(), kCut);
    bar->SendMessage(WM_LBUTTONUP, 0, At(0));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kCut});
    EXPECT_FALSE(Style(0) & CQVTPToolbarButton::StylePressed);
    EXPECT_EQ(bar->GetPressedIndex(), -1);
    EXPECT_EQ(CQVTPToolBar::GetCommandUsage(kCut), 1u);
    EXPECT_NE(::GetCapture(), bar->m_hWnd);
}

TEST_F(ToolBarInteraction, ReleasingElsewhereRunsNothing)
{
    Load({kCut, kUnhandled});
    bar->SendMessage(WM_MOUSEMOVE, 0, At(0));
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(0));
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Outside());
    EXPECT_FALSE(Style(0) & CQVTPToolbarButton::StylePressed);
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(0));
    EXPECT_TRUE(Style(0) & CQVTPToolbarButton::StylePressed); // back over it: pressed again
    bar->SendMessage(WM_LBUTTONUP, 0, Outside());
    EXPECT_TRUE(frame->commands.empty());
    EXPECT_FALSE(Style(0) & CQVTPToolbarButton::StylePressed);
}

TEST_F(ToolBarInteraction, CheckBoxesToggle)
{
    Load({kCut});
    bar->SetButtonStyle(0, CQVTPToolbarButton::StyleCheckBox);
    Click(0);
    EXPECT_EQ(Style(0), (UINT)(CQVTPToolbarButton::StyleCheckBox | CQVTPToolbarButton::StyleChecked));
    Click(0);
    EXPECT_EQ(Style(0), (UINT)CQVTPToolbarButton::StyleCheckBox);
    // An indeterminate button becomes checked.
    bar->SetButtonStyle(0, CQVTPToolbarButton::StyleCheckBox | CQVTPToolbarButton::StyleIndeterminate);
    Click(0);
    EXPECT_EQ(Style(0), (UINT)(CQVTPToolbarButton::StyleCheckBox | CQVTPToolbarButton::StyleChecked));
    EXPECT_EQ(frame->commands.size(), 3u);
}

TEST_F(ToolBarInteraction, DisabledButtonsAreNotPressed)
{
    // The frame disables commands nobody handles: the press refreshes the state first.
    Load({kCut, kUnhandled, kDisabled});
    Click(1);
    Click(2);
    EXPECT_TRUE(frame->commands.empty());
    EXPECT_TRUE(Style(1) & CQVTPToolbarButton::StyleDisabled);
    EXPECT_EQ(bar->GetPressedIndex(), -1);
}

TEST_F(ToolBarInteraction, CommandUIUpdatesTheButtons)
{
    Load({kCut, kDisabled, kThirdState, kUnhandled});
    bar->OnUpdateCmdUI(frame, FALSE);
    EXPECT_EQ(Style(0), 0u);
    EXPECT_EQ(Style(1), (UINT)CQVTPToolbarButton::StyleDisabled);
    EXPECT_EQ(Style(2), (UINT)(CQVTPToolbarButton::StyleCheckBox | CQVTPToolbarButton::StyleIndeterminate));
    EXPECT_EQ(Style(3), 0u); // no handler, but not asked to disable
    bar->OnUpdateCmdUI(frame, TRUE);
    EXPECT_EQ(Style(3), (UINT)CQVTPToolbarButton::StyleDisabled);
    EXPECT_EQ(Style(0), 0u);
}

// An application's update handlers: a radio mark checks the button, any value above 2
// checks it too, and a new text replaces the label up to its tab and lays the bar out again.
TEST_F(ToolBarInteraction, UpdateHandlersSetRadioCheckAndText)
{
    Load({kRadio, kCheckThree, kRenamed});
    bar->SetButtonTextAndMode(2, _T("Open"), TRUE, FALSE);
    bar->AdjustLayout();
    const int nShortWidth = bar->GetButton(2)->m_rect.Width();
    const UINT kCheckedBox = CQVTPToolbarButton::StyleCheckBox | CQVTPToolbarButton::StyleChecked;

    bar->m_bIgnoreSetText = TRUE;
    bar->OnUpdateCmdUI(frame, FALSE);
    EXPECT_EQ(Style(0), kCheckedBox);
    EXPECT_EQ(Style(1), kCheckedBox);
    EXPECT_EQ(bar->GetButton(2)->m_strText, CString(_T("Open"))) << "a bar that ignores new texts keeps its own";

    bar->m_bIgnoreSetText = FALSE;
    bar->OnUpdateCmdUI(frame, FALSE);
    EXPECT_EQ(bar->GetButton(2)->m_strText, CString(_T("Open a long name")));
    EXPECT_GT(bar->GetButton(2)->m_rect.Width(), nShortWidth) << "the longer label is laid out";
}

namespace
{
const UINT kCopy = 104; // handled by one of two views

class CopyView : public CView
{
public:
    void OnDraw(CDC*) override {}

protected:
    afx_msg void OnCopy() {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CopyView, CView)
ON_COMMAND(kCopy, OnCopy)
END_MESSAGE_MAP()

class PlainView : public CView
{
public:
    void OnDraw(CDC*) override {}
};
} // namespace

TEST(ToolBarCommandUI, ButtonFollowsTheViewThatHasTheFocus)
{
    CQVTPToolBar::Statics().Reset();
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Two views"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
    CView* pCopyView = new CopyView;
    CView* pPlainView = new PlainView;
    ASSERT_TRUE(pCopyView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 40, 200, 200), pFrame, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(
        pPlainView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(200, 40, 400, 200), pFrame, AFX_IDW_PANE_FIRST + 1));
    CQVTPToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    const UINT ids[] = {kCopy};
    ASSERT_TRUE(bar.SetButtons(ids, 1, TRUE));
    const LPARAM click = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    for (int round = 0; round < 2; round++)
    {
        // A click into a view makes it the active one; the idle pass updates the bar.
        pPlainView->SendMessage(WM_MOUSEACTIVATE, (WPARAM)pFrame->m_hWnd, click);
        ASSERT_EQ(pPlainView, pFrame->GetActiveView());
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_TRUE(bar.GetButtonStyle(0) & CQVTPToolbarButton::StyleDisabled) << round;
        pCopyView->SendMessage(WM_MOUSEACTIVATE, (WPARAM)pFrame->m_hWnd, click);
        ASSERT_EQ(pCopyView, pFrame->GetActiveView());
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_FALSE(bar.GetButtonStyle(0) & CQVTPToolbarButton::StyleDisabled) << round;
    }
    bar.DestroyWindow();
    pFrame->DestroyWindow(); // the frame and its views delete themselves
    CQVTPToolBar::Statics().Reset();
}

TEST_F(ToolBarInteraction, HotTrackingSkipsSeparatorsAndDisabledButtons)
{
    Load({kCut, 0, kUnhandled, kThirdState});
    bar->SetButtonStyle(2, CQVTPToolbarButton::StyleDisabled);
    bar->SendMessage(WM_MOUSEMOVE, 0, At(1));
    EXPECT_EQ(bar->GetHighlightedIndex(), -1);
    bar->SendMessage(WM_MOUSEMOVE, 0, At(2));
    EXPECT_EQ(bar->GetHighlightedIndex(), -1);
    bar->SendMessage(WM_MOUSEMOVE, 0, At(3));
    EXPECT_EQ(bar->GetHighlightedIndex(), 3);
    EXPECT_EQ(frame->prompts.back(), kThirdState);
    bar->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(bar->GetHighlightedIndex(), -1);
    EXPECT_EQ(frame->prompts.back(), 0xE001u); // the idle prompt
}

TEST_F(ToolBarInteraction, StatusPromptIds)
{
    struct
    {
        UINT cmd, prompt;
    } cases[] = {{0, 0xE001}, {(UINT)-1, 0xE001}, {(UINT)-20, 0xE001}, {0xF010, 0xEF01},
                 {0xF000, 0xEF00}, {0xFF05, 0xEF1F}, {0x1234, 0x1234}};
    for (const auto& c : cases)
    {
        bar->ShowCommandMessageString(c.cmd);
        EXPECT_EQ(frame->prompts.back(), c.prompt) << std::hex << c.cmd;
    }
}

TEST_F(ToolBarInteraction, MnemonicsPickTheLetterAfterTheFirstMark)
{
    Load({kCut, kUnhandled, kThirdState, kDisabled, kCut});
    LPCTSTR texts[] = {_T("&cut"), _T("Co&py"), _T("End&"), _T("Plain"), _T("&Copy && more")};
    for (int i = 0; i < 5; i++)
    {
        bar->SetButtonText(i, texts[i]);
        bar->GetButton(i)->m_bText = TRUE;
    }
    bar->GetButton(3)->m_strText = _T("&Hidden");
    bar->GetButton(3)->m_bText = FALSE; // text not shown: no mnemonic
    bar->BuildMnemonicMap();
    EXPECT_EQ(bar->FindMnemonic('C'), bar->GetButton(4)); // the later button wins
    EXPECT_EQ(bar->FindMnemonic('P'), bar->GetButton(1));
    EXPECT_EQ(bar->FindMnemonic('H'), nullptr);
    EXPECT_EQ(bar->FindMnemonic('E'), nullptr);

    // A plain button's mnemonic posts its command to the frame.
    EXPECT_TRUE(bar->ProcessShortcutKey('P'));
    EXPECT_FALSE(bar->ProcessShortcutKey('Z'));
    Pump();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kUnhandled});
    EXPECT_EQ(CQVTPToolBar::GetCommandUsage(kUnhandled), 1u);
}

TEST_F(ToolBarInteraction, TooltipsShowTheShortTextAndTheShortcut)
{
    Load({kTipCmd, 0, 30201});
    bar->SetButtonText(2, _T("&Own"));
    ACCEL accel = {FVIRTKEY | FALT, 'X', (WORD)kTipCmd};
    frame->m_hAccelTable = ::CreateAcceleratorTable(&accel, 1);
    CString str;
    ASSERT_TRUE(bar->GetTooltipText(0, str));
    EXPECT_EQ(str, CString(_T("Cut (")) + LayoutName(VK_MENU) + _T("+X)"));
    CQVTPToolBar::Statics().ShowShortcutKeys = FALSE;
    ASSERT_TRUE(bar->GetTooltipText(0, str));
    EXPECT_EQ(str, CString(_T("Cut")));
    // A prompt without a short text gives no tooltip; nor do separators; nor anything when
    // tooltips are off.
    EXPECT_FALSE(bar->GetTooltipText(2, str));
    EXPECT_FALSE(bar->GetTooltipText(1, str));
    CQVTPToolBar::Statics().ShowTooltips = FALSE;
    EXPECT_FALSE(bar->GetTooltipText(0, str));
    ::DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->m_hAccelTable = NULL;
}

TEST_F(ToolBarInteraction, EscapeClearsTheHotButton)
{
    Load({kCut, kThirdState});
    bar->SendMessage(WM_MOUSEMOVE, 0, At(1));
    ASSERT_EQ(bar->GetHighlightedIndex(), 1);
    MSG msg = {bar->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(bar->PreTranslateMessage(&msg));
    EXPECT_EQ(bar->GetHighlightedIndex(), -1);
    EXPECT_EQ(frame->prompts.back(), 0xE001u);
}

TEST_F(ToolBarInteraction, ToolbarControlMessages)
{
    Load({kCut, 0, kThirdState});
    bar->SetButtonText(2, _T("Third"));
    bar->SetButtonStyle(2, CQVTPToolbarButton::StyleCheckBox | CQVTPToolbarButton::StyleChecked);
    EXPECT_EQ(bar->SendMessage(TB_BUTTONCOUNT), 3);
    TBBUTTON info = {};
    ASSERT_TRUE(bar->SendMessage(TB_GETBUTTON, 2, (LPARAM)&info));
    EXPECT_EQ(info.idCommand, (int)kThirdState);
    EXPECT_EQ(info.fsStyle, 0x02);
    EXPECT_EQ(info.fsState, 0x01);
    EXPECT_FALSE(bar->SendMessage(TB_GETBUTTON, 3, (LPARAM)&info));
    CRect rect;
    ASSERT_TRUE(bar->SendMessage(TB_GETITEMRECT, 0, (LPARAM)&rect));
    EXPECT_EQ(rect, bar->GetButton(0)->m_rect);
    WCHAR sz[32] = {0};
    EXPECT_EQ(bar->SendMessage(TB_GETBUTTONTEXTW, kThirdState, (LPARAM)sz), 5);
    EXPECT_STREQ(sz, L"Third");
    EXPECT_EQ(bar->SendMessage(TB_GETBUTTONTEXTW, 999, 0), 0);
}

TEST_F(ToolBarInteraction, ShownButtonsAndCommandButtons)
{
    Load({kCut, 0, kThirdState, kCut});
    // The separator is not a shown button.
    EXPECT_EQ(bar->GetVisibleButton(2), bar->GetButton(2));
    EXPECT_EQ(bar->GetVisibleButton(4), nullptr);
    EXPECT_EQ(bar->GetVisibleOrdinal(3), 3);
    EXPECT_EQ(bar->GetVisibleOrdinal(1), 0);
    CObList list;
    EXPECT_EQ(CQVTPToolBar::GetCommandButtons(kCut, list), 2);
    EXPECT_EQ(list.GetHead(), bar->GetButton(0));
    EXPECT_EQ(CQVTPToolBar::GetCommandButtons(0, list), 0);
}

TEST_F(ToolBarInteraction, TextFromTheCommandString)
{
    Load({kTipCmd, 30201});
    EXPECT_TRUE(bar->SetButtonTextFromResource(bar->GetButton(0)));
    EXPECT_EQ(bar->GetButton(0)->m_strText, CString(_T("Cu&t")));
    EXPECT_FALSE(bar->SetButtonTextFromResource(bar->GetButton(1))); // a prompt only
}

TEST_F(ToolBarInteraction, NewTooltipSettingsMakeANewControlWithTheTools)
{
    Load({kTipCmd, 0, kCut});
    ASSERT_NE(QVTM_UPDATETOOLTIPS, 0u);
    const HWND hwndOld = bar->GetToolTip()->GetSafeHwnd();
    // Settings of other kinds of tooltips leave the bar's alone.
    bar->SendMessage(QVTM_UPDATETOOLTIPS, QVTP_TOOLTIP_TYPE_BUTTON);
    EXPECT_EQ(bar->GetToolTip()->GetSafeHwnd(), hwndOld);
    bar->SendMessage(QVTM_UPDATETOOLTIPS, QVTP_TOOLTIP_TYPE_TOOLBAR);
    ASSERT_NE(bar->GetToolTip(), nullptr);
    EXPECT_NE(bar->GetToolTip()->GetSafeHwnd(), hwndOld);
    EXPECT_FALSE(::IsWindow(hwndOld));
    EXPECT_EQ(bar->GetToolTip()->GetToolCount(), 2); // not the separator
}

TEST_F(ToolBarInteraction, TextAndModeTakeTheCommandsShortTextWhenNoneIsGiven)
{
    Load({kTipCmd, kCut});
    ASSERT_TRUE(bar->SetButtonTextAndMode(0, NULL, TRUE, FALSE));
    EXPECT_EQ(bar->GetButton(0)->m_strText, CString(_T("Cu&t")));
    EXPECT_TRUE(bar->GetButton(0)->m_bText);
    EXPECT_FALSE(bar->GetButton(0)->m_bImage);
    ASSERT_TRUE(bar->SetButtonTextAndMode(1, _T("Snip"), TRUE, TRUE));
    EXPECT_EQ(bar->GetButton(1)->m_strText, CString(_T("Snip")));
    // Without show text the text stays as it was.
    ASSERT_TRUE(bar->SetButtonTextAndMode(1, _T("Other"), FALSE, TRUE));
    EXPECT_EQ(bar->GetButton(1)->m_strText, CString(_T("Snip")));
    EXPECT_FALSE(bar->GetButton(1)->m_bText);
    EXPECT_FALSE(bar->SetButtonTextAndMode(2, _T("x"), TRUE, TRUE));
}

TEST_F(ToolBarInteraction, FocusGivenBackHidesKeyboardUnderlines)
{
    Load({kCut});
    CQVTPGlobalData& g = qvtpGlobalData;
    const BOOL bShow = g.ShowKeyboardCues, bSystem = g.SystemKeyboardCues;
    g.SystemKeyboardCues = FALSE;
    g.ShowKeyboardCues = TRUE;
    bar->RestoreFocus();
    EXPECT_FALSE(g.ShowKeyboardCues);
    // While customizing, or when the system always shows them, they stay.
    g.ShowKeyboardCues = TRUE;
    CQVTPToolBar::s_bCustomizeMode = TRUE;
    bar->RestoreFocus();
    EXPECT_TRUE(g.ShowKeyboardCues);
    CQVTPToolBar::s_bCustomizeMode = FALSE;
    g.SystemKeyboardCues = TRUE;
    bar->RestoreFocus();
    EXPECT_TRUE(g.ShowKeyboardCues);
    g.ShowKeyboardCues = bShow;
    g.SystemKeyboardCues = bSystem;
}

TEST_F(ToolBarInteraction, TooltipToolsAndTextOnDemand)
{
    Load({kTipCmd, 0, kCut});
    CToolTipCtrl* pTip = bar->GetToolTip();
    ASSERT_NE(pTip, nullptr);
    ASSERT_TRUE(::IsWindow(pTip->GetSafeHwnd()));
    EXPECT_EQ(pTip->GetToolCount(), 2); // not the separator
    // Arranging again registers the tools anew.
    bar->ArrangeButtons();
    EXPECT_EQ(pTip->GetToolCount(), 2);

    // The text is the one of the button under the cursor.
    CPoint pt = bar->GetButton(0)->m_rect.CenterPoint();
    bar->ClientToScreen(&pt);
    ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = pTip->m_hWnd;
    info.hdr.idFrom = 1;
    info.hdr.code = TTN_NEEDTEXTW;
    bar->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, L"Cut");

    // Over the separator there is none.
    pt = bar->GetButton(1)->m_rect.CenterPoint();
    bar->ClientToScreen(&pt);
    ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
    NMTTDISPINFOW none = {};
    none.hdr = info.hdr;
    EXPECT_EQ(bar->SendMessage(WM_NOTIFY, 0, (LPARAM)&none), 0);
    EXPECT_EQ(none.lpszText, nullptr);
}

TEST_F(ToolBarInteraction, ToolHitTestFillsTheToolOfTheButton)
{
    Load({kTipCmd, 0, kCut});
    bar->InsertButton(new CQVTPToolbarButton((UINT)-1, -1, _T("&Own")));
    bar->ArrangeButtons();
    ACCEL accel = {FVIRTKEY | FALT, 'X', (WORD)kTipCmd};
    frame->m_hAccelTable = ::CreateAcceleratorTable(&accel, 1);

    TOOLINFO ti = {};
    ti.cbSize = sizeof(TOOLINFO);
    const CRect rect0 = bar->GetButton(0)->m_rect;
    EXPECT_EQ(bar->OnToolHitTest(rect0.CenterPoint(), &ti), (INT_PTR)kTipCmd);
    ASSERT_NE(ti.lpszText, nullptr);
    EXPECT_EQ(CString(ti.lpszText), CString(_T("Cut (")) + LayoutName(VK_MENU) + _T("+X)"));
    EXPECT_EQ(CRect(ti.rect), rect0);
    EXPECT_EQ(ti.uId, (UINT_PTR)kTipCmd);
    EXPECT_EQ(ti.hwnd, bar->m_hWnd);
    // The description is the frame's prompt of the command.
    if (CQVTPToolTipCtrl* pTip = DYNAMIC_DOWNCAST(CQVTPToolTipCtrl, bar->GetToolTip()))
    {
        EXPECT_STREQ(pTip->GetDescription(), _T("Cut the selection"));
    }
    free(ti.lpszText);

    // A button without command shows its own text under tool id 0.
    TOOLINFO tiOwn = {};
    tiOwn.cbSize = sizeof(TOOLINFO);
    EXPECT_EQ(bar->OnToolHitTest(bar->GetButton(3)->m_rect.CenterPoint(), &tiOwn), 0);
    ASSERT_NE(tiOwn.lpszText, nullptr);
    EXPECT_STREQ(tiOwn.lpszText, _T("Own"));
    EXPECT_EQ(tiOwn.uId, 0u);
    free(tiOwn.lpszText);

    // The frame's text comes first; the shortcut still follows it (kCut has none).
    bar->strFrameTip = _T("From the frame");
    TOOLINFO tiFrame = {};
    tiFrame.cbSize = sizeof(TOOLINFO);
    EXPECT_EQ(bar->OnToolHitTest(bar->GetButton(2)->m_rect.CenterPoint(), &tiFrame), (INT_PTR)kCut);
    ASSERT_NE(tiFrame.lpszText, nullptr);
    EXPECT_STREQ(tiFrame.lpszText, _T("From the frame"));
    free(tiFrame.lpszText);

    // Separators, empty places and switched-off tooltips give none.
    EXPECT_EQ(bar->OnToolHitTest(bar->GetButton(1)->m_rect.CenterPoint(), NULL), -1);
    EXPECT_EQ(bar->OnToolHitTest(CPoint(290, 15), NULL), -1);
    CQVTPToolBar::Statics().ShowTooltips = FALSE;
    EXPECT_EQ(bar->OnToolHitTest(rect0.CenterPoint(), NULL), -1);
    ::DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->m_hAccelTable = NULL;
}

// ---- menus opened from the bar ------------------------------------------------------------------

namespace
{
// A menu of two items (commands with a handler, so they stay enabled).
HMENU MenuOfTwo()
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, kCut, _T("&One"));
    ::AppendMenu(hMenu, MF_STRING, kCut, _T("&Two"));
    return hMenu;
}

class ToolBarMenus : public ToolBarInteraction
{
protected:
    // 0 "&Alpha" menu, 1 disabled menu, 2 plain button, 3 "&Gamma" menu, 4 menu without a
    // place on the bar.
    void SetUp() override
    {
        ToolBarInteraction::SetUp();
        Load({});
        for (int i = 0; i < 5; i++)
        {
            if (i == 2)
            {
                bar->InsertButton(new CQVTPToolbarButton(kCut, -1, _T("&Run")));
                continue;
            }
            HMENU hMenu = MenuOfTwo();
            LPCTSTR texts[] = {_T("&Alpha"), _T("&Beta"), NULL, _T("&Gamma"), _T("&Delta")};
            bar->InsertButton(new CQVTPToolbarMenuButton(0, hMenu, -1, texts[i]));
            ::DestroyMenu(hMenu);
        }
        for (int i = 0; i < 5; i++)
            bar->GetButton(i)->m_bText = TRUE;
        bar->GetButton(1)->m_nStyle |= CQVTPToolbarButton::StyleDisabled;
        bar->ArrangeButtons();
        bar->GetButton(4)->SetRect(CRect(0, 0, 0, 0));
        bar->BuildMnemonicMap();
        saveAnimation = qvtpGlobalData.IsMenuAnimation;
        saveFade = qvtpGlobalData.IsMenuFade;
    }
    void TearDown() override
    {
        for (int i = 0; i < bar->GetCount(); i++)
            bar->GetButton(i)->OnCancelMode();
        Pump();
        qvtpGlobalData.IsMenuAnimation = saveAnimation;
        qvtpGlobalData.IsMenuFade = saveFade;
        CQVTPPopupMenu::ResetStatics();
        ToolBarInteraction::TearDown();
    }
    CQVTPToolbarMenuButton* Menu(int i) { return DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, bar->GetButton(i)); }
    // The index of the open menu (-1 none) and its popup's highlighted item.
    int OpenIndex()
    {
        int i = -1;
        bar->GetDroppedDownMenu(&i);
        return i;
    }
    int PopupItem(int i) { return Menu(i)->GetPopupMenu()->GetMenuBar()->GetHighlightedIndex(); }

    BOOL saveAnimation = FALSE, saveFade = FALSE;
};
} // namespace

TEST_F(ToolBarMenus, KeyboardMovesFromMenuToMenuSkippingWhatCannotOpen)
{
    EXPECT_FALSE(bar->HighlightNextButton()); // no menu open
    EXPECT_FALSE(bar->ActivateMenuButton(bar->GetButton(2)));

    ASSERT_TRUE(bar->ActivateMenuButton(Menu(0)));
    ASSERT_EQ(OpenIndex(), 0);
    EXPECT_EQ(PopupItem(0), 0); // opened at its first item
    EXPECT_EQ(bar->GetHighlightedIndex(), 0);

    // A type left to the system is taken resolved: animation and fade on give fade (3).
    qvtpGlobalData.IsMenuAnimation = TRUE;
    qvtpGlobalData.IsMenuFade = TRUE;
    CQVTPToolBar::Statics().MenuAnimation = CQVTPPopupMenu::SystemDefault;

    // Next: past the disabled menu and the plain button to "Gamma".
    struct Step
    {
        bool bNext;
        int iExpected;
    } steps[] = {{true, 3}, {true, 0} /* past the one without a place, wrapping */, {false, 3}, {false, 0}};
    for (const Step& step : steps)
    {
        EXPECT_TRUE(step.bNext ? bar->HighlightNextButton() : bar->HighlightPrevButton());
        ASSERT_EQ(OpenIndex(), step.iExpected);
        EXPECT_EQ(bar->GetHighlightedIndex(), step.iExpected);
        EXPECT_EQ(PopupItem(step.iExpected), 0);
        EXPECT_EQ(CQVTPToolBar::Statics().MenuAnimation, CQVTPPopupMenu::Fade);
    }
    // The menu left behind is closed.
    EXPECT_FALSE(Menu(3)->IsDroppedDown());
}

TEST_F(ToolBarMenus, ALoneMenuStaysWhereItIs)
{
    bar->RemoveButton(3);
    ASSERT_TRUE(bar->ActivateMenuButton(Menu(0)));
    const CQVTPPopupMenu* pPopup = Menu(0)->GetPopupMenu();
    EXPECT_TRUE(bar->HighlightNextButton());
    EXPECT_TRUE(bar->HighlightPrevButton());
    EXPECT_EQ(OpenIndex(), 0);
    EXPECT_EQ(Menu(0)->GetPopupMenu(), pPopup);
}

TEST_F(ToolBarMenus, MnemonicsOpenMenusWithoutAnimationAndRunCommands)
{
    qvtpGlobalData.IsMenuAnimation = TRUE;
    qvtpGlobalData.IsMenuFade = FALSE;
    CQVTPToolBar::Statics().MenuAnimation = CQVTPPopupMenu::SystemDefault;
    EXPECT_TRUE(bar->ProcessShortcutKey('G'));
    ASSERT_EQ(OpenIndex(), 3);
    EXPECT_EQ(PopupItem(3), 0);
    EXPECT_TRUE(Menu(3)->GetPopupMenu()->IsAnimationDone()); // shown at once
    EXPECT_EQ(CQVTPToolBar::Statics().MenuAnimation, CQVTPPopupMenu::Slide);
    Menu(3)->OnCancelMode();

    frame->commands.clear();
    EXPECT_TRUE(bar->ProcessShortcutKey('R'));
    Pump();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kCut});
}

TEST_F(ToolBarMenus, HoveringAnotherButtonMovesTheOpenMenu)
{
    ASSERT_TRUE(bar->ActivateMenuButton(Menu(0)));
    // Onto "Gamma": its menu replaces the open one.
    bar->SendMessage(WM_MOUSEMOVE, 0, At(3));
    EXPECT_EQ(OpenIndex(), 3);
    EXPECT_EQ(bar->GetHighlightedIndex(), 3);
    // Off every button: the menu stays.
    bar->SendMessage(WM_MOUSEMOVE, 0, Outside());
    EXPECT_EQ(OpenIndex(), 3);
    // Onto a plain button: the menu closes and none opens.
    bar->SendMessage(WM_MOUSEMOVE, 0, At(2));
    EXPECT_EQ(OpenIndex(), -1);
    EXPECT_EQ(bar->GetHighlightedIndex(), 2);
}

TEST_F(ToolBarMenus, LeavingKeepsTheRowOfAnOpenSubMenuInMenuMode)
{
    ASSERT_TRUE(bar->ActivateMenuButton(Menu(0)));
    ASSERT_EQ(bar->GetHighlightedIndex(), 0);
    // As a popup menu bar: the row whose sub-menu is open stays hot.
    bar->m_bMenuMode = TRUE;
    bar->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(bar->GetHighlightedIndex(), 0);
    // As a toolbar: the hot button goes, the open menu stays.
    bar->m_bMenuMode = FALSE;
    bar->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(bar->GetHighlightedIndex(), -1);
    EXPECT_EQ(OpenIndex(), 0);
}

TEST_F(ToolBarMenus, HighlightingAButtonObject)
{
    CQVTPToolbarButton stranger(kCut, -1);
    EXPECT_FALSE(bar->HighlightButtonObject(&stranger));
    EXPECT_TRUE(bar->HighlightButtonObject(bar->GetButton(2)));
    EXPECT_EQ(bar->m_iHotRequest, 2);
    EXPECT_EQ(bar->GetHighlightedIndex(), 2);
    // The same button again keeps it (it is already the requested one).
    EXPECT_TRUE(bar->HighlightButtonObject(bar->GetButton(2)));
    EXPECT_EQ(bar->GetHighlightedIndex(), 2);
    EXPECT_TRUE(bar->HighlightButtonObject(NULL));
    EXPECT_EQ(bar->m_iHotRequest, -1);

    // While a menu of another bar is active, this bar's hot button stays.
    TestBar other;
    ASSERT_TRUE(other.CreateToolBar(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 1));
    HMENU hMenu = MenuOfTwo();
    other.InsertButton(new CQVTPToolbarMenuButton(0, hMenu, -1, _T("Other")));
    ::DestroyMenu(hMenu);
    other.SetWindowPos(NULL, 0, 40, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    other.ArrangeButtons();
    CQVTPToolbarMenuButton* pOther = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, other.GetButton(0));
    ASSERT_TRUE(pOther->OnClick(&other, TRUE));
    CQVTPPopupMenu::m_pActivePopupMenu = pOther->GetPopupMenu(); // as the frame activates it
    ASSERT_NE(CQVTPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_FALSE(bar->HighlightButtonObject(bar->GetButton(0)));
    EXPECT_EQ(bar->m_iHotRequest, -1);
    // A menu of this bar does not block it.
    ASSERT_TRUE(bar->ActivateMenuButton(Menu(3)));
    CQVTPPopupMenu::m_pActivePopupMenu = Menu(3)->GetPopupMenu();
    EXPECT_TRUE(bar->HighlightButtonObject(bar->GetButton(3)));
    CQVTPPopupMenu::m_pActivePopupMenu = NULL;
    pOther->OnCancelMode();
    Pump();
    other.DestroyWindow();
}

// The end of context help cancels every bar. Cancelling the bar whose menu is open closes the
// menu, and the menu's own bar goes with it while the bars are being cancelled: the bars after
// it must still be reached, and the menu must be shut.
TEST_F(ToolBarMenus, TheEndOfContextHelpCancelsEveryBarThoughAMenuClosesOnTheWay)
{
    ASSERT_TRUE(bar->ActivateMenuButton(Menu(0)));
    ASSERT_EQ(OpenIndex(), 0);
    const HWND hPopup = Menu(0)->GetPopupMenu()->GetSafeHwnd();
    TestBar later; // listed after the menu's bar
    ASSERT_TRUE(later.CreateToolBar(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 1));
    ASSERT_TRUE(later.SetButtons(&kCut, 1, TRUE));
    later.SetWindowPos(NULL, 0, 40, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    later.ArrangeButtons();
    later.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(later.GetButton(0)->Rect().CenterPoint().x,
                                                  later.GetButton(0)->Rect().CenterPoint().y));
    ASSERT_EQ(later.GetHighlightedIndex(), 0);

    CQVTPToolBar::InstallMouseHook(TRUE);
    CQVTPToolBar::InstallMouseHook(FALSE);
    EXPECT_EQ(OpenIndex(), -1);
    EXPECT_FALSE(::IsWindow(hPopup)) << "the open menu stayed";
    EXPECT_EQ(later.GetHighlightedIndex(), -1) << "a bar after the closed menu's bar was not cancelled";
    later.DestroyWindow();
}

// The hook remembers the bar the mouse was over last; a menu closing under the mouse takes its
// bar with it, and the hook must not keep the gone bar for its next move.
TEST_F(ToolBarMenus, TheHelpHookForgetsTheBarOfAMenuThatClosedUnderTheMouse)
{
    ASSERT_TRUE(bar->ActivateMenuButton(Menu(0)));
    CQVTPPopupMenu* pPopup = Menu(0)->GetPopupMenu();
    ASSERT_NE(pPopup, nullptr);
    pPopup->ShowWindow(SW_SHOWNOACTIVATE);
    Pump();
    CQVTPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    CRect rectRow;
    pMenuBar->GetItemRect(0, rectRow);
    pMenuBar->ClientToScreen(rectRow);
    ASSERT_EQ(::WindowFromPoint(rectRow.CenterPoint()), pMenuBar->GetSafeHwnd());

    CQVTPToolBar::InstallMouseHook(TRUE);
    // The mouse moves onto the menu's first row, as the user's hand moves it.
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = ::MulDiv(rectRow.CenterPoint().x, 65535, cxScreen - 1);
    move.mi.dy = ::MulDiv(rectRow.CenterPoint().y, 65535, cyScreen - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ASSERT_EQ(::SendInput(1, &move, sizeof(INPUT)), 1u);
    const DWORD dwStart = ::GetTickCount();
    while (CQVTPToolBar::Statics().pHookLastBar != pMenuBar && ::GetTickCount() - dwStart < 5000)
    {
        Pump();
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
    ASSERT_EQ(CQVTPToolBar::Statics().pHookLastBar, pMenuBar) << "the hook never saw the mouse over the menu";

    Menu(0)->OnCancelMode(); // the menu closes, its bar with it
    ASSERT_EQ(OpenIndex(), -1);
    EXPECT_EQ(CQVTPToolBar::Statics().pHookLastBar, nullptr) << "the hook keeps the bar of the closed menu";
    CQVTPToolBar::InstallMouseHook(FALSE);
}

TEST(ToolBarMenuBar, LeftAndRightInAMenuMoveAlongTheMenuBar)
{
    CQVTPToolBar::Statics().Reset();
    TestFrame* pFrame = new TestFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Menu bar"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 200)));
    HMENU hMenu = ::CreateMenu();
    for (LPCTSTR lpszName : {_T("&File"), _T("&Edit"), _T("&View")})
        ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)MenuOfTwo(), lpszName);
    std::unique_ptr<CQVTPMenuBar> menuBar(new CQVTPMenuBar);
    ASSERT_TRUE(menuBar->CreateToolBar(pFrame));
    menuBar->BuildFromMenu(hMenu, TRUE);
    menuBar->SetWindowPos(NULL, 0, 0, 400, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    menuBar->ArrangeButtons();
    auto open = [&]() {
        int i = -1;
        static_cast<CQVTPToolBar*>(menuBar.get())->GetDroppedDownMenu(&i);
        return i;
    };
    auto popup = [&](int i) {
        return DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, menuBar->GetButton(i))->GetPopupMenu();
    };

    ASSERT_TRUE(menuBar->ActivateMenuButton(menuBar->GetButton(0)));
    ASSERT_EQ(open(), 0);
    popup(0)->SendMessage(WM_KEYDOWN, VK_RIGHT); // an item without sub-menu: next menu
    ASSERT_EQ(open(), 1);
    EXPECT_EQ(popup(1)->GetMenuBar()->GetHighlightedIndex(), 0);
    popup(1)->SendMessage(WM_KEYDOWN, VK_LEFT);
    ASSERT_EQ(open(), 0);
    popup(0)->SendMessage(WM_KEYDOWN, VK_LEFT); // wraps to the last menu
    EXPECT_EQ(open(), 2);
    EXPECT_EQ(menuBar->GetHighlightedIndex(), 2);

    popup(2)->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    menuBar->BuildFromMenu(NULL);
    menuBar->DestroyWindow();
    menuBar.reset();
    qvtpMenuHash.RemoveMenu(hMenu);
    ::DestroyMenu(hMenu);
    pFrame->DestroyWindow();
    CQVTPPopupMenu::ResetStatics();
    CQVTPToolBar::Statics().Reset();
}

TEST_F(ToolBarInteraction, AccessibleChildrenAreTheShownButtons)
{
    Load({kCut, 0, kThirdState, kUnhandled});
    long nCount = 0;
    ASSERT_EQ(bar->get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 3); // the separator is no child

    VARIANT self = {}, start = {}, end = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role = {};
    ASSERT_EQ(bar->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);

    struct
    {
        long nDir, nStart;
        HRESULT hr;
        long nEnd;
    } cases[] = {{NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, 1}, {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, 3},
                 {NAVDIR_NEXT, 2, S_OK, 3},  {NAVDIR_RIGHT, 1, S_OK, 2},
                 {NAVDIR_NEXT, 3, S_FALSE, 0}, {NAVDIR_PREVIOUS, 1, S_FALSE, 0},
                 {NAVDIR_LEFT, 3, S_OK, 2},  {NAVDIR_UP, 2, S_FALSE, 0}};
    for (const auto& c : cases)
    {
        start.vt = VT_I4;
        start.lVal = c.nStart;
        EXPECT_EQ(bar->accNavigate(c.nDir, start, &end), c.hr) << c.nDir << " " << c.nStart;
        if (c.hr == S_OK)
            EXPECT_EQ(end.lVal, c.nEnd) << c.nDir << " " << c.nStart;
        else
            EXPECT_EQ(end.vt, VT_EMPTY);
    }
    start.vt = VT_BSTR;
    EXPECT_EQ(bar->accNavigate(NAVDIR_NEXT, start, &end), E_INVALIDARG);

    // Hit test in screen coordinates; the default action sends the command.
    CPoint pt = bar->GetButton(2)->m_rect.CenterPoint();
    bar->ClientToScreen(&pt);
    VARIANT hit = {};
    ASSERT_EQ(bar->accHitTest(pt.x, pt.y, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 2);
    start.vt = VT_I4;
    start.lVal = 3;
    EXPECT_EQ(bar->accDoDefaultAction(start), S_OK);
    EXPECT_EQ(frame->commands, std::vector<UINT>{kUnhandled});
}

TEST_F(ToolBarInteraction, DoubleClickPressesAgain)
{
    Load({kCut});
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(0));
    bar->SendMessage(WM_LBUTTONUP, 0, At(0));
    bar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(0));
    EXPECT_EQ(bar->GetPressedIndex(), 0);
    bar->SendMessage(WM_LBUTTONUP, 0, At(0));
    EXPECT_EQ(frame->commands, (std::vector<UINT>{kCut, kCut}));
}

TEST_F(ToolBarInteraction, ContextHelpHookAndHelpIds)
{
    Load({0xF010, kCut});
    CQVTPToolBar::InstallMouseHook(TRUE);
    ASSERT_NE(CQVTPToolBar::Statics().hMouseHook, nullptr);
    // No status prompts while the hook runs.
    const size_t nPrompts = frame->prompts.size();
    bar->ShowCommandMessageString(kCut);
    EXPECT_EQ(frame->prompts.size(), nPrompts);

    EXPECT_EQ(bar->SendMessage(WM_HELPHITTEST, 0, Outside()), -1);
    EXPECT_NE(CQVTPToolBar::Statics().hMouseHook, nullptr);
    // A system command's help id; a found id ends the hook.
    EXPECT_EQ(bar->SendMessage(WM_HELPHITTEST, 0, At(0)), 0x1EF01);
    EXPECT_EQ(CQVTPToolBar::Statics().hMouseHook, nullptr);
    // Any other button with a tool (its tooltip) has its command's help (help ids of commands
    // start at 0x10000); without one the bar's id is all there is (0x50000 + id).
    EXPECT_EQ(bar->SendMessage(WM_HELPHITTEST, 0, At(1)), (LRESULT)(0x50000 + bar->GetDlgCtrlID()));
    bar->GetButton(1)->m_bUserButton = TRUE; // its own text is its tooltip
    bar->GetButton(1)->m_strText = _T("Cut");
    EXPECT_EQ(bar->SendMessage(WM_HELPHITTEST, 0, At(1)), (LRESULT)(0x10000 + kCut));
}

namespace
{
// A button holding a control window that accepts one notification code.
class ControlButton : public CQVTPToolbarButton
{
public:
    ControlButton() {}
    ControlButton(UINT uiID, HWND hwnd) : CQVTPToolbarButton(uiID, -1), m_hwnd(hwnd) {}
    HWND GetControlHwnd() const override { return m_hwnd; }
    BOOL OnControlNotify(UINT uiCode) override { return uiCode == EN_CHANGE; }
    HWND m_hwnd = NULL;
};
} // namespace

TEST_F(ToolBarInteraction, EmbeddedControlsSendTheirButtonsCommands)
{
    Load({kCut});
    HWND hwndEdit = ::CreateWindowW(L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, bar->m_hWnd, (HMENU)77, NULL, NULL);
    ASSERT_NE(hwndEdit, nullptr);
    bar->InsertButton(new ControlButton(kThirdState, hwndEdit));
    frame->commands.clear();

    // A notification the button accepts goes out with the button's command; others do not
    // (they go on to the owner as they came).
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(77, EN_CHANGE), (LPARAM)hwndEdit);
    Pump();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kThirdState});
    frame->commands.clear();
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(77, EN_SETFOCUS), (LPARAM)hwndEdit);
    Pump();
    EXPECT_EQ(frame->commands, std::vector<UINT>{77});
    ::DestroyWindow(hwndEdit);
}
