// The ribbon edit: sizes, the rich edit box and its layout, the reasons the command is sent
// with, Escape, paste, spin steps and the text kept equal in every edit of the command.
#include "ribbon_elements_bar.h"
#include "ribbon_fixture.h"

#include "QVTPPopupMenu.h"
#include "QVTPRibbonEditCtrl.h"

namespace
{
// Edits sharing this ID on one bar are expected to mirror each other's text; kCmd + 1 is used
// below for an edit that must stay out of it.
const UINT kCmd = 3101;

// Presses or releases a key in the thread's keyboard state (what GetKeyState answers).
void SetKey(int nVirtKey, BOOL bDown)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // GetKeyState reports a key as down through the high bit of its byte, hence 0x80. The other
    // 255 bytes go back as they were read, so only this key changes.
    keys[nVirtKey] = bDown ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// Replaces the whole clipboard content with the string as Unicode text. FALSE comes back when the
// clipboard cannot be opened or refuses the data, so callers assert on it before pasting.
BOOL PutOnClipboard(const CString& str)
{
    if (!::OpenClipboard(NULL))
        return FALSE;
    ::EmptyClipboard();
    // GetLength counts characters without the terminator. "12.5\r\n13\r\n" has 10, so (10 + 1) * 2
    // = 22 bytes are copied, the closing zero included.
    const SIZE_T cb = (str.GetLength() + 1) * sizeof(WCHAR);
    // SetClipboardData wants a movable block. Once it accepts the handle the system owns the
    // memory, so it is not freed here.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, cb);
    memcpy(::GlobalLock(h), (LPCWSTR)str, cb);
    ::GlobalUnlock(h);
    const BOOL bOk = ::SetClipboardData(CF_UNICODETEXT, h) != NULL;
    ::CloseClipboard();
    return bOk;
}
} // namespace

// Gives each test a bar to hold the edits and a recorder window that receives their commands. An
// edit put in m_edits is deleted by TearDown, so a test must not delete it as well.
class RibbonEditTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        ASSERT_TRUE(m_bar.CreateHidden());
        ASSERT_TRUE(m_recorder.CreateHidden());
    }
    void TearDown() override
    {
        // The edits go while the bar still has its window. Destroying the bar first would destroy
        // their boxes, which are its child windows, before the elements are done with them.
        for (CQVTPRibbonEdit* p : m_edits)
            delete p;
        m_bar.DestroyWindow();
        m_recorder.DestroyWindow();
        // The key state belongs to the thread and outlives the test, so Ctrl is released here
        // however the test ended.
        SetKey(VK_CONTROL, FALSE);
        RibbonTest::TearDown();
    }
    // An edit of the command on the bar, laid out at the rectangle (its window made).
    CQVTPRibbonEdit* AddEdit(CRect rect, int nWidth = 100)
    {
        CQVTPRibbonEdit* p = new CQVTPRibbonEdit(kCmd, nWidth);
        m_edits.push_back(p);
        m_bar.Add(p);
        p->m_pCommandTarget = &m_recorder;
        p->m_rect = rect;
        // The rectangle and the bar must be set before this call: the layout places the box from
        // m_rect and makes its window as a child of the bar. Before it there is no window to type
        // into.
        p->OnAfterChangeRect(&m_dc);
        return p;
    }
    // Hands the key to PreTranslateMessage as a message loop would, and returns whether the box
    // consumed it. No loop runs here, so a key that is not consumed goes nowhere else.
    static BOOL Key(CQVTPRibbonEdit* p, UINT nKey)
    {
        MSG msg = {p->GetEditCtrl()->GetSafeHwnd(), WM_KEYDOWN, nKey, 0};
        return p->GetEditCtrl()->PreTranslateMessage(&msg);
    }
    // Sends each character straight to the window, so its handling is finished when the call
    // returns. Characters land at the selection; tests that append put the caret at the end first.
    static void Type(CQVTPRibbonEdit* p, LPCTSTR lpsz)
    {
        for (; *lpsz; lpsz++)
            p->GetEditCtrl()->SendMessage(WM_CHAR, *lpsz, 1);
    }
    ListRibbonBar m_bar;
    CommandRecorder m_recorder;
    std::vector<CQVTPRibbonEdit*> m_edits;
};

TEST_F(RibbonEditTest, TheBoxIsAPlainTextRichEdit20WindowThatTellsOfChanges)
{
    CQVTPRibbonEdit* p = new CQVTPRibbonEdit(kCmd, 100);
    m_edits.push_back(p);
    m_bar.Add(p);
    // Set while no window exists yet: the "42" found in the box further down shows that the layout
    // fills a new window from the element's text.
    p->SetEditText(_T("42"));
    p->m_rect = CRect(0, 0, 200, 22);
    p->OnAfterChangeRect(&m_dc);
    CQVTPRibbonEditCtrl* pCtrl = p->GetEditCtrl();
    ASSERT_NE(pCtrl->GetSafeHwnd(), (HWND)NULL);
    TCHAR szClass[64] = {};
    ::GetClassName(pCtrl->GetSafeHwnd(), szClass, 64);
    EXPECT_STREQ(szClass, _T("RichEdit20W"));
    EXPECT_TRUE(pCtrl->SendMessage(EM_GETTEXTMODE) & TM_PLAINTEXT);
    // A rich edit sends EN_CHANGE only when ENM_CHANGE is in its event mask. Without it the
    // element's text would not follow the typing.
    EXPECT_TRUE(pCtrl->GetEventMask() & ENM_CHANGE);
    EXPECT_EQ(pCtrl->GetText(), CString(_T("42")));
    EXPECT_EQ(pCtrl->GetParent(), &m_bar);
    // The style bit is read because IsWindowVisible also depends on the parents being visible.
    EXPECT_TRUE(pCtrl->GetStyle() & WS_VISIBLE);
    // Width 100 at the right of 0..200, margins 2 and 3.
    EXPECT_EQ(p->m_rectEdit, CRect(102, 3, 198, 19));
    CRect rectWnd;
    // GetWindowRect answers in screen coordinates, so the rectangle is converted to the bar's
    // before it is compared with m_rectEdit.
    pCtrl->GetWindowRect(rectWnd);
    m_bar.ScreenToClient(rectWnd);
    EXPECT_EQ(rectWnd, CRect(102, 3, 198, 19));

    // Typing changes the element's text through EN_CHANGE.
    pCtrl->SetSel(-1, -1);
    Type(p, _T("7"));
    EXPECT_EQ(p->GetEditText(), CString(_T("427")));

    // An empty rectangle hides the box.
    p->m_rect.SetRectEmpty();
    // A second layout works on the window already made: pCtrl is still the same control and only
    // its visibility changes.
    p->OnAfterChangeRect(&m_dc);
    EXPECT_FALSE(pCtrl->GetStyle() & WS_VISIBLE);
}

// The ribbon bar has no font of its own and measures its elements in the regular font: the box
// shows its text in that font, not in the system font a new window starts with.
TEST_F(RibbonEditTest, TheBoxShowsItsTextInTheFontTheRibbonMeasuresWith)
{
    CQVTPRibbonEdit* p = AddEdit(CRect(0, 0, 200, 22));
    CQVTPRibbonEditCtrl* pCtrl = p->GetEditCtrl();
    ASSERT_NE(pCtrl->GetSafeHwnd(), (HWND)NULL);
    LOGFONT lf = {};
    ASSERT_NE(qvtpGlobalData.FontRegular.GetLogFont(&lf), 0);
    CHARFORMAT2 cf = {};
    // cbSize tells the rich edit which version of the structure it is given, so it must be set
    // before the message.
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_FACE;
    // SCF_DEFAULT asks for the control's default format rather than that of the selection, so the
    // check holds for a box without text.
    pCtrl->SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
    EXPECT_STREQ(cf.szFaceName, lf.lfFaceName);
}

// Height traced for a 13 pixel font: 13 is odd and counts as 14, and 14 + 6 - 1 = 19. 14 gives the
// same 19, while 15 counts as 16 and gives 21.
TEST_F(RibbonEditTest, SizesCountAnOddTextHeightAsTheNextEvenOne)
{
    struct Case
    {
        int nFontHeight;
        int nExpectedHeight; // even text height + 2 x 3 - 1
    };
    const Case cases[] = {{13, 19}, {14, 19}, {15, 21}};
    for (const Case& c : cases)
    {
        CFont font;
        font.CreateFont(c.nFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Tahoma"));
        CFont* pOld = m_dc.SelectObject(&font);
        // Guards the premise of the case: the font mapper could pick a font of another height, and
        // the expected sizes would then mean nothing.
        ASSERT_EQ(TextHeight(), c.nFontHeight);
        CQVTPRibbonEdit plain(kCmd, 100);
        EXPECT_EQ(plain.GetIntermediateSize(&m_dc), CSize(100, c.nExpectedHeight)) << c.nFontHeight;
        CQVTPRibbonEdit labelled(kCmd, 100, _T("Value:"));
        const int cxLabel = m_dc.GetTextExtent(CString(_T("Value:"))).cx;
        // A label widens the intermediate size by its own text width plus 4. The compact size
        // below leaves the label out and stays at 100.
        EXPECT_EQ(labelled.GetIntermediateSize(&m_dc), CSize(100 + cxLabel + 4, c.nExpectedHeight));
        EXPECT_EQ(labelled.GetCompactSize(&m_dc), CSize(100, c.nExpectedHeight));
        // As a row of a list-mode panel: the compact width, no label.
        labelled.SetWidth(60, TRUE);
        // From here the intermediate size answers with the 60 just set instead of 100 plus the
        // label; the height is not affected.
        labelled.m_bIsRowLayout = TRUE;
        EXPECT_EQ(labelled.GetIntermediateSize(&m_dc), CSize(60, c.nExpectedHeight));
        // The font must leave the DC before it is destroyed at the end of this pass, as a selected
        // GDI object cannot be deleted.
        m_dc.SelectObject(pOld);
    }
}

TEST_F(RibbonEditTest, EnterSendsOnceWithReasonOneAndFocusLossSendsWithReasonTwo)
{
    CQVTPRibbonEdit* p = AddEdit(CRect(0, 0, 200, 22));
    CQVTPRibbonEditCtrl* pCtrl = p->GetEditCtrl();
    // The focus messages are sent by hand, so the box runs its focus handling without the real
    // focus having to move.
    pCtrl->SendMessage(WM_SETFOCUS);
    Type(p, _T("12"));
    EXPECT_TRUE(Key(p, VK_RETURN));
    pCtrl->SendMessage(WM_KILLFOCUS); // the focus moving to the frame afterwards
    // Comparing with a vector of one element checks two things: Enter sent the command, and the
    // focus loss after it did not send it again.
    ASSERT_EQ(m_recorder.commands, std::vector<UINT>{kCmd});
    EXPECT_EQ(p->GetLastReason(), (int)CQVTPRibbonEdit::ReasonEnter);
    EXPECT_EQ(p->GetEditText(), CString(_T("12")));

    // Typing and leaving: sent once, reason 2.
    m_recorder.commands.clear();
    pCtrl->SendMessage(WM_SETFOCUS);
    pCtrl->SetSel(-1, -1);
    Type(p, _T("3"));
    // Unlike the focus loss after Enter, this one follows typing that has not been sent yet, so it
    // sends the command itself.
    pCtrl->SendMessage(WM_KILLFOCUS);
    EXPECT_EQ(m_recorder.commands, std::vector<UINT>{kCmd});
    EXPECT_EQ(p->GetLastReason(), (int)CQVTPRibbonEdit::ReasonFocusLost);
    EXPECT_EQ(p->GetEditText(), CString(_T("123")));
}

TEST_F(RibbonEditTest, EscapeGoesBackToTheTextTheBoxHadWhenItGotTheFocus)
{
    CQVTPRibbonEdit* p = AddEdit(CRect(0, 0, 200, 22));
    // Same command, never focused or typed into: it shows whether Escape leaves the other edits
    // with the right text too.
    CQVTPRibbonEdit* pOther = AddEdit(CRect(0, 30, 200, 52));
    p->SetEditText(_T("5"));
    // Has to come after SetEditText, because the text present at this moment, "5", is what Escape
    // brings back.
    p->GetEditCtrl()->SendMessage(WM_SETFOCUS);
    p->GetEditCtrl()->SetSel(-1, -1);
    Type(p, _T("77"));
    // The typing has already reached the element, so Escape must put back both the window's text
    // and the element's; each is checked below.
    EXPECT_EQ(p->GetEditText(), CString(_T("577")));
    EXPECT_TRUE(Key(p, VK_ESCAPE));
    EXPECT_EQ(p->GetEditCtrl()->GetText(), CString(_T("5")));
    EXPECT_EQ(p->GetEditText(), CString(_T("5")));
    EXPECT_EQ(pOther->GetEditText(), CString(_T("5")));
}

TEST_F(RibbonEditTest, EditsOfOneCommandShowTheSameTextAfterEveryChange)
{
    CQVTPRibbonEdit* p = AddEdit(CRect(0, 0, 200, 22));
    // A quick-access copy of it, also on the bar.
    CQVTPRibbonEdit* pCopy = DYNAMIC_DOWNCAST(CQVTPRibbonEdit, p->CreateQuickAccessCopy());
    ASSERT_NE(pCopy, nullptr);
    m_edits.push_back(pCopy);
    // The copy is a separate object with its own window, so the two can only agree if every change
    // is passed on.
    m_bar.Add(pCopy);
    pCopy->m_pCommandTarget = &m_recorder;
    pCopy->m_rect = CRect(0, 30, 200, 52);
    pCopy->OnAfterChangeRect(&m_dc);
    // An edit of another command stays out of it.
    CQVTPRibbonEdit* pStranger = new CQVTPRibbonEdit(kCmd + 1, 100);
    m_edits.push_back(pStranger);
    m_bar.Add(pStranger);

    struct Step
    {
        const char* what;
        CQVTPRibbonEdit* pSource;
        LPCTSTR lpszTyped;
        UINT nKey; // 0: focus loss
        LPCTSTR lpszExpected;
        int nReason;
    };
    // The steps build on each other, as the text is not cleared between them: "" + "8" gives "8",
    // then "9" typed in the copy gives "89", then "1" in the first edit gives "891". Reordering
    // them changes the expected texts.
    const Step steps[] = {
        {"Enter in the ribbon edit", p, _T("8"), VK_RETURN, _T("8"), CQVTPRibbonEdit::ReasonEnter},
        {"Enter in the copy", pCopy, _T("9"), VK_RETURN, _T("89"), CQVTPRibbonEdit::ReasonEnter},
        {"focus leaving the ribbon edit", p, _T("1"), 0, _T("891"), CQVTPRibbonEdit::ReasonFocusLost},
    };
    for (const Step& s : steps)
    {
        CQVTPRibbonEditCtrl* pCtrl = s.pSource->GetEditCtrl();
        pCtrl->SendMessage(WM_SETFOCUS);
        pCtrl->SetSel(-1, -1);
        Type(s.pSource, s.lpszTyped);
        if (s.nKey != 0)
            Key(s.pSource, s.nKey);
        // Sent in every step. After Enter it must not replace the reason, which is why the Enter
        // steps still expect ReasonEnter at the end.
        pCtrl->SendMessage(WM_KILLFOCUS);
        for (CQVTPRibbonEdit* pEdit : {p, pCopy})
        {
            EXPECT_EQ(pEdit->GetEditText(), CString(s.lpszExpected)) << s.what;
            EXPECT_EQ(pEdit->GetEditCtrl()->GetText(), CString(s.lpszExpected)) << s.what;
        }
        EXPECT_EQ(s.pSource->GetLastReason(), s.nReason) << s.what;
    }
    // This edit was never laid out, so only the element's text can be checked.
    EXPECT_TRUE(pStranger->GetEditText().IsEmpty());
}

TEST_F(RibbonEditTest, ASpinStepSendsWithReasonThreeAndThePastedValueKeepsItsFirstLine)
{
    CQVTPRibbonEdit* p = new CQVTPRibbonEdit(kCmd, 100);
    m_edits.push_back(p);
    m_bar.Add(p);
    p->m_pCommandTarget = &m_recorder;
    // Enabled before the layout, which then makes the spin window next to the box and gives it
    // this range.
    p->EnableSpinButtons(0, 100);
    p->m_rect = CRect(0, 0, 200, 22);
    p->OnAfterChangeRect(&m_dc);
    CQVTPRibbonEdit* pOther = AddEdit(CRect(0, 30, 200, 52));
    CQVTPRibbonSpinButtonCtrl* pSpin = p->GetSpinCtrl();
    ASSERT_NE(pSpin->GetSafeHwnd(), (HWND)NULL);
    EXPECT_TRUE(pSpin->IsRibbonSpin());
    EXPECT_EQ(pSpin->GetBuddy(), p->GetEditCtrl());
    // The start value -1 is neither of the expected limits, so the checks can only pass if the
    // message really wrote both numbers.
    int nLow = -1, nHigh = -1;
    pSpin->SendMessage(UDM_GETRANGE32, (WPARAM)&nLow, (LPARAM)&nHigh);
    EXPECT_EQ(nLow, 0);
    EXPECT_EQ(nHigh, 100);

    // A spin step: the host is told UDN_DELTAPOS, the spin hears it reflected.
    p->GetEditCtrl()->SetWindowText(_T("7"));
    // The notification is built by hand, so the up-down control takes no step of its own: the box
    // keeps "7", and "7" is what the other edit must receive.
    NMUPDOWN nm = {};
    nm.hdr.hwndFrom = pSpin->GetSafeHwnd();
    nm.hdr.idFrom = kCmd;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = 7;
    nm.iDelta = 1;
    // It goes to the bar because an up-down control notifies its parent, not the box or itself.
    m_bar.SendMessage(WM_NOTIFY, kCmd, (LPARAM)&nm);
    EXPECT_EQ(m_recorder.commands, std::vector<UINT>{kCmd});
    EXPECT_EQ(p->GetLastReason(), (int)CQVTPRibbonEdit::ReasonSpin);
    EXPECT_EQ(pOther->GetEditText(), CString(_T("7")));

    // Pasting two lines keeps the first; Enter then gives it to the other edit.
    ASSERT_TRUE(PutOnClipboard(_T("12.5\r\n13\r\n")));
    CQVTPRibbonEditCtrl* pCtrl = p->GetEditCtrl();
    pCtrl->SetWindowText(_T(""));
    // WM_KEYDOWN carries only the V, so Ctrl has to be down in the key state before the key is
    // handed over. It is released again before Enter, which would otherwise arrive with Ctrl held.
    SetKey(VK_CONTROL, TRUE);
    EXPECT_TRUE(Key(p, 'V'));
    SetKey(VK_CONTROL, FALSE);
    // "12.5\r\n13\r\n" is cut at the first line break. The decimal point stays although the edit
    // has spin buttons with whole-number limits.
    EXPECT_EQ(pCtrl->GetText(), CString(_T("12.5")));
    Key(p, VK_RETURN);
    EXPECT_EQ(pOther->GetEditText(), CString(_T("12.5")));
    EXPECT_EQ(pOther->GetEditCtrl()->GetText(), CString(_T("12.5")));
}

TEST_F(RibbonEditTest, SearchModeLeavesRoomForTheClearButtonShownOnlyWithText)
{
    CQVTPRibbonEdit* p = new CQVTPRibbonEdit(kCmd, 100);
    m_edits.push_back(p);
    m_bar.Add(p);
    p->EnableSearchMode(TRUE, _T("Search"));
    // Traced for the box's right edge: 200 - 22 for the button - 2 for the margin = 176. The left
    // edge stays at 102, so the button takes its room from the box.
    p->m_rect = CRect(0, 0, 200, 22);
    p->OnAfterChangeRect(&m_dc);
    // The box ends an element height (22) before the right edge.
    EXPECT_EQ(p->m_rectEdit, CRect(102, 3, 176, 19));
    CQVTPClearButton* pClear = p->GetClearButton();
    ASSERT_NE(pClear->GetSafeHwnd(), (HWND)NULL);
    CRect rectClear;
    pClear->GetWindowRect(rectClear);
    m_bar.ScreenToClient(rectClear);
    EXPECT_EQ(rectClear, CRect(179, 1, 199, 21)); // side 20 at right - 22 + 1
    EXPECT_FALSE(pClear->GetStyle() & WS_VISIBLE);
    // The button follows the text while it is typed, with no new layout in between.
    Type(p, _T("ab"));
    EXPECT_TRUE(pClear->GetStyle() & WS_VISIBLE);
    // A click on it empties the box.
    m_bar.SendMessage(WM_COMMAND, MAKEWPARAM((WORD)-1, BN_CLICKED), (LPARAM)pClear->GetSafeHwnd());
    EXPECT_TRUE(p->GetEditText().IsEmpty());
    EXPECT_EQ(p->GetEditCtrl()->GetWindowTextLength(), 0);
    EXPECT_FALSE(pClear->GetStyle() & WS_VISIBLE);
}

TEST_F(RibbonEditTest, AlignmentReachesTheWindowAndCopiesTakeTheSettings)
{
    CQVTPRibbonEdit* p = AddEdit(CRect(0, 0, 200, 22));
    p->SetTextAlign(ES_RIGHT);
    EXPECT_TRUE(p->GetEditCtrl()->GetStyle() & ES_RIGHT);
    // A rich edit keeps alignment as a paragraph format, so the style bit alone does not prove
    // that the text is right-aligned.
    PARAFORMAT pf = {};
    pf.cbSize = sizeof(pf);
    p->GetEditCtrl()->SendMessage(EM_GETPARAFORMAT, 0, (LPARAM)&pf);
    EXPECT_EQ(pf.wAlignment, PFA_RIGHT);

    p->EnableSpinButtons(-5, 5);
    p->SetEditText(_T("3"));
    CQVTPRibbonEdit* pCopy = DYNAMIC_DOWNCAST(CQVTPRibbonEdit, p->CreateCopy());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(pCopy->IsMenuCopy());
    EXPECT_EQ(pCopy->GetOriginal(), p);
    EXPECT_EQ(pCopy->GetEditText(), CString(_T("3")));
    EXPECT_EQ(pCopy->GetTextAlign(), ES_RIGHT);
    EXPECT_TRUE(pCopy->HasSpinButtons());
    EXPECT_EQ(pCopy->m_nMin, -5);
    EXPECT_EQ(pCopy->m_nMax, 5);
    EXPECT_EQ(pCopy->GetEditCtrl(), nullptr); // its own windows come with its own layout
    // This copy was not added to m_edits, so the test deletes it itself.
    delete pCopy;

    CQVTPAccessibilityData data;
    ASSERT_TRUE(p->FillAccData(NULL, &data));
    EXPECT_EQ(data.m_nRole, 42);
    EXPECT_EQ(data.m_strValue, CString(_T("3")));
}

namespace
{
// An open popup and its panel menu bar as bare windows: what the edit needs to know that it
// sits on the menu bar of the active popup.
class BarePopup : public CQVTPPopupMenu
{
protected:
    // Returns success without calling the base handler, so none of the popup's own creation work
    // runs.
    afx_msg int OnCreate(LPCREATESTRUCT) { return 0; }
    afx_msg void OnDestroy() { CWnd::OnDestroy(); }
    // The object is a local of the test, so the end of its window must not delete it; the empty
    // override makes sure of that.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};
// MFC searches the derived map first, so these entries take WM_CREATE and WM_DESTROY before the
// base class's handlers can.
BEGIN_MESSAGE_MAP(BarePopup, CQVTPPopupMenu)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

class BareMenuBar : public CQVTPRibbonPanelMenuBar
{
protected:
    // As in BarePopup, creation and destruction skip the panel menu bar's own handling and leave
    // only the window.
    afx_msg int OnCreate(LPCREATESTRUCT) { return 0; }
    afx_msg void OnDestroy() { CWnd::OnDestroy(); }
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BareMenuBar, CQVTPRibbonPanelMenuBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()
} // namespace

TEST_F(RibbonEditTest, EnterOnAPopupMenuBarClosesThePopupLaterAndLeavesTheBoxAlive)
{
    BarePopup popup;
    // The qualified call goes straight to CWnd, past any creation function of the popup class.
    ASSERT_TRUE(popup.CWnd::CreateEx(0, AfxRegisterWndClass(0), _T("popup"), WS_POPUP, CRect(0, 0, 300, 60), NULL, 0));
    BareMenuBar menuBar;
    ASSERT_TRUE(menuBar.CWnd::CreateEx(0, AfxRegisterWndClass(0), _T("bar"), WS_CHILD, CRect(0, 0, 300, 60), &popup, 1));
    // The active popup is a static pointer shared by the whole program, so the old value is kept
    // and put back before the local popup goes.
    CQVTPPopupMenu* pOldActive = CQVTPPopupMenu::m_pActivePopupMenu;
    CQVTPPopupMenu::m_pActivePopupMenu = &popup;

    CQVTPRibbonEdit* p = new CQVTPRibbonEdit(kCmd, 100);
    m_edits.push_back(p);
    m_bar.Add(p);
    p->m_pCommandTarget = &m_recorder;
    // Must precede the layout: the box then becomes a child of this menu bar instead of m_bar.
    p->SetParentMenuBar(&menuBar);
    p->m_rect = CRect(0, 0, 200, 22);
    p->OnAfterChangeRect(&m_dc);
    ASSERT_EQ(p->GetEditCtrl()->GetParent(), &menuBar);
    // The raw handle is kept so that the check after Enter does not depend on the control object.
    const HWND hBox = p->GetEditCtrl()->GetSafeHwnd();
    Type(p, _T("4"));
    EXPECT_TRUE(Key(p, VK_RETURN));

    EXPECT_EQ(m_recorder.commands, std::vector<UINT>{kCmd});
    EXPECT_TRUE(::IsWindow(hBox));
    EXPECT_TRUE(::IsWindow(popup.GetSafeHwnd()));
    MSG msg = {};
    // The close has to be posted: Enter is handled inside the box's own PreTranslateMessage, and
    // closing the popup at once would destroy the box under the running call. PM_REMOVE also takes
    // the message away, so it cannot arrive later.
    EXPECT_TRUE(::PeekMessage(&msg, popup.GetSafeHwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE));

    CQVTPPopupMenu::m_pActivePopupMenu = pOldActive;
    // The box is a child of the local menu bar, while p lives until TearDown. Its windows are
    // therefore taken down first, by the element itself.
    p->DestroyInnerWindows();
    menuBar.DestroyWindow();
    popup.DestroyWindow();
}
