// The drop-down list under an edit (auto-complete): shown for the owner's answer, kept for
// the same answer, replaced or closed otherwise; typing goes on in the edit, Up/Down move
// the highlight, Enter or losing the focus puts the row into the edit.
#include <afx.h>
#include <afxwin.h>

#include "QVTPDropDownList.h"
#include "QVTPGlobalData.h"
#include "QVTPEdit.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Answers the edit's requests with its strings.
class AnsweringParent : public CWnd
{
public:
    // The request is caught before MFC's own handling. lParam carries the edit's CStringList,
    // which is filled in place, and the return value is plain 0. Counting the requests lets a test
    // prove that the edit did or did not ask.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTM_EDIT_ON_FILL_AUTOCOMPLETE_LIST)
        {
            requests++;
            auto* pList = reinterpret_cast<CStringList*>(lParam);
            for (LPCTSTR s : answer)
                pList->AddTail(s);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Holds bare pointers, not copies. The tests assign string literals, which live as long as the
    // program. An empty vector adds nothing to the edit's list, and that is the answer that closes
    // the drop-down.
    std::vector<LPCTSTR> answer;
    int requests = 0;
};

// Records the keys that reach it.
class KeyEdit : public CQVTPEdit
{
public:
    // The key is noted first and then passed on, so the edit still behaves as usual. A key that
    // the drop-down list keeps for itself leaves no entry here.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            keys.push_back((UINT)wParam);
        return CQVTPEdit::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> keys;
};

// Each test gets a fresh parent window and edit. The list itself belongs to the edit and is
// reached through List(), while closing it is left to the code under test.
class DropDownListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Toolbar and menu state is static and would otherwise carry over from tests run earlier
        // in the same program.
        CQVTPToolBar::Statics().Reset();
        CQVTPPopupMenu::ResetStatics();
        // With animation off the tests can measure the popup right after the call that shows it,
        // without waiting for frames.
        CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 300, 100), NULL,
                                    0));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 150, 20), &parent, 7));
        parent.ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        // The edit goes first, while its parent window still exists. The static menu state is
        // reset last, after both windows are gone.
        edit.DestroyWindow();
        parent.ShowWindow(SW_HIDE);
        parent.DestroyWindow();
        CQVTPPopupMenu::ResetStatics();
    }
    // Read from the edit on each call, because the edit replaces the list object when the answer
    // changes and holds NULL once the list is closed. A pointer kept across a text change may
    // dangle.
    CQVTPEditDropDownList* List() { return edit.m_pDropDownPopup; }
    HWND ListWindow() { return List() != NULL ? List()->GetSafeHwnd() : NULL; }
    // Gives an empty vector when no list is open, so a comparison fails cleanly instead of
    // reaching through NULL.
    std::vector<CString> Rows()
    {
        std::vector<CString> rows;
        for (int i = 0; List() != NULL && i < List()->GetCount(); i++)
        {
            CString s;
            List()->GetText(i, s);
            rows.push_back(s);
        }
        return rows;
    }
    AnsweringParent parent;
    KeyEdit edit;
};
} // namespace

TEST_F(DropDownListTest, ShownKeptReplacedAndClosedByTheAnswer)
{
    parent.answer = {_T("alpha"), _T("alpine")};
    // Setting the text from code is enough to make the edit ask its parent. No key has to be
    // simulated.
    edit.SetWindowText(_T("al"));
    ASSERT_NE(ListWindow(), (HWND)NULL);
    EXPECT_EQ(Rows(), (std::vector<CString>{_T("alpha"), _T("alpine")}));
    // Under the edit, at its left edge.
    CRect rectEdit, rectList;
    edit.GetWindowRect(rectEdit);
    List()->GetWindowRect(rectList);
    EXPECT_EQ(rectList.TopLeft(), CPoint(rectEdit.left, rectEdit.bottom));

    // The window handle is kept rather than the object pointer, since ::IsWindow can still be
    // asked about it after the list is gone.
    const HWND hwndFirst = ListWindow();
    edit.SetWindowText(_T("alp"));
    EXPECT_EQ(ListWindow(), hwndFirst) << "the same strings keep the list";

    parent.answer = {_T("alpine")};
    edit.SetWindowText(_T("alpi"));
    // A different answer destroys the old window and opens another one. The old list is not
    // refilled.
    EXPECT_FALSE(::IsWindow(hwndFirst));
    ASSERT_NE(ListWindow(), (HWND)NULL);
    EXPECT_EQ(Rows(), std::vector<CString>{_T("alpine")});

    const HWND hwndSecond = ListWindow();
    parent.answer = {};
    edit.SetWindowText(_T("alpx"));
    EXPECT_FALSE(::IsWindow(hwndSecond));
    EXPECT_EQ(List(), nullptr);

    // An empty text closes without asking.
    parent.answer = {_T("a")};
    edit.SetWindowText(_T("a"));
    ASSERT_NE(ListWindow(), (HWND)NULL);
    // Taken after "a" has been answered, so an equal count below shows that the empty text was
    // handled without a request, although the parent had a string ready.
    const int nRequests = parent.requests;
    edit.SetWindowText(_T(""));
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(parent.requests, nRequests);
}

TEST_F(DropDownListTest, TypingGoesOnAndEnterPutsTheRowIntoTheEdit)
{
    parent.answer = {_T("red"), _T("green"), _T("blue")};
    edit.SetWindowText(_T("e"));
    ASSERT_NE(ListWindow(), (HWND)NULL);
    CQVTPEditDropDownList* pList = List();
    EXPECT_EQ(pList->GetCurSel(), -1);

    edit.keys.clear();
    // Sent straight to the list window, as if it had the keyboard. The list has to pass the key on
    // to the edit and stay open.
    pList->SendMessage(WM_KEYDOWN, 'X');
    EXPECT_EQ(edit.keys, std::vector<UINT>{'X'}) << "a letter goes on to the edit";
    ASSERT_EQ(List(), pList);

    edit.keys.clear();
    pList->SendMessage(WM_KEYDOWN, VK_DOWN);
    pList->SendMessage(WM_KEYDOWN, VK_DOWN);
    // The highlight starts at -1, so the first Down gives row 0 and the second gives row 1,
    // "green".
    EXPECT_EQ(pList->GetCurSel(), 1);
    EXPECT_TRUE(edit.keys.empty()) << "the list keeps its own keys";

    const HWND hwndList = pList->GetSafeHwnd();
    const int nRequests = parent.requests;
    pList->SendMessage(WM_KEYDOWN, VK_RETURN);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(_T("green")));
    int nStart = -1, nEnd = -1;
    edit.GetSel(nStart, nEnd);
    // "green" has 5 characters, so start and end are both 5 when the caret stands behind the text
    // with nothing selected.
    EXPECT_EQ(nStart, 5);
    EXPECT_EQ(nEnd, 5) << "caret at the end";
    EXPECT_EQ(parent.requests, nRequests) << "a text from the list asks for no new list";
    MSG msg;
    // Enter is followed by a run of the message queue before the window is checked, so a close
    // that is carried out by posted messages counts as well.
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    EXPECT_FALSE(::IsWindow(hwndList));
    EXPECT_EQ(List(), nullptr);
}

TEST_F(DropDownListTest, LosingTheFocusTakesTheHighlightedRow)
{
    parent.answer = {_T("one"), _T("two")};
    edit.SetWindowText(_T("o"));
    ASSERT_NE(ListWindow(), (HWND)NULL);
    const HWND hwndList = ListWindow();
    List()->SendMessage(WM_KEYDOWN, VK_DOWN);
    ASSERT_EQ(List()->GetCurSel(), 0);
    // The message is sent without moving the real focus. The checks follow with no message pump
    // between, so the row must be taken and the list closed inside this call.
    edit.SendMessage(WM_KILLFOCUS);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(_T("one")));
    EXPECT_FALSE(::IsWindow(hwndList));
    EXPECT_EQ(List(), nullptr);
}

// Uses no fixture and no window: items and selection have to live in the list object itself until
// Track shows it.
TEST(DropDownList, ItemsBeforeShowingAndCommandIds)
{
    CQVTPDropDownList list;
    list.AddString(_T("first"));
    list.AddString(_T("second"));
    EXPECT_EQ(list.GetCount(), 2);
    CString s;
    list.GetText(1, s);
    EXPECT_EQ(s, CString(_T("second")));
    EXPECT_EQ(list.GetCurSel(), -1);
    list.SetCurSel(-3);
    EXPECT_EQ(list.GetCurSel(), -1) << "negative does nothing";
    list.SetCurSel(1);
    EXPECT_EQ(list.GetCurSel(), 1) << "remembered until shown";
    // Item i has the command -(i + 200).
    EXPECT_EQ(CQVTPDropDownList::IndexOfCommand((UINT)-201), 1);
}

namespace
{
// A list whose rows are 31 pixels high and at least 140 wide.
class TallRowsList : public CQVTPDropDownList
{
public:
    // Raises the width to 140 when the default is narrower, but fixes the height at 31 whatever
    // the default says. The counter proves that the popup really asked.
    CSize OnGetItemSize(CDC*, CQVTPToolbarMenuButton*, CSize sizeDefault) override
    {
        measured++;
        return CSize(std::max<int>(sizeDefault.cx, 140), 31);
    }
    int measured = 0;
};
} // namespace

// The list measures its own rows: the rows and the popup take the sizes it answers.
TEST_F(DropDownListTest, RowsTakeTheSizeTheListAnswers)
{
    TallRowsList* pList = new TallRowsList; // frees itself with its window
    pList->AddString(_T("a"));
    pList->AddString(_T("b"));
    pList->AddString(_T("c"));
    CRect rectEdit;
    edit.GetWindowRect(rectEdit);
    // Shows the list at the lower left corner of the edit, in screen coordinates, with the edit as
    // its owner.
    pList->Track(rectEdit.left, rectEdit.bottom, &edit);
    ASSERT_NE(pList->GetSafeHwnd(), nullptr);
    // Fetched while the object still exists: after DestroyWindow below pList is no longer valid,
    // but the handle can still be tested.
    const HWND hwndList = pList->GetSafeHwnd();
    EXPECT_GT(pList->measured, 0);
    CQVTPPopupMenuBar* pBar = pList->GetMenuBar();
    ASSERT_EQ(pBar->GetCount(), 3);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(pBar->GetButton(i)->Rect().Height(), 31) << i;
        EXPECT_GE(pBar->GetButton(i)->Rect().Width(), 140) << i;
    }
    // The rows touch: the second starts where the first ends, so a changed height has to move the
    // rows that follow.
    EXPECT_EQ(pBar->GetButton(1)->Rect().top, pBar->GetButton(0)->Rect().bottom);
    CRect rectClient;
    pBar->GetClientRect(rectClient);
    // Three rows of 31 pixels need at least 93 pixels. The bar may be higher than that but must
    // not cut a row off.
    EXPECT_GE(rectClient.Height(), 3 * 31);
    pList->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hwndList));
}

namespace
{
// A list that takes the default size of each row and keeps what it was offered.
class OfferedSizesList : public CQVTPDropDownList
{
public:
    // Returns the default unchanged, so the layout is the ordinary one and the recording does not
    // influence it.
    CSize OnGetItemSize(CDC*, CQVTPToolbarMenuButton*, CSize sizeDefault) override
    {
        offered.push_back(sizeDefault);
        return sizeDefault;
    }
    std::vector<CSize> offered;
};
} // namespace

// A row is offered the width of its text with the row's own margins (9 pixels for a row
// without image), not the image column and arrow room of a menu row.
TEST_F(DropDownListTest, ARowIsOfferedTheWidthOfItsText)
{
    const CString strRow = _T("A row long enough to set the width");
    CClientDC dc(NULL);
    // The width is measured with the toolkit's regular font, the one the row's width is expected
    // to come from. The old font is selected back before the device context is released.
    CFont* pOld = dc.SelectObject(&qvtpGlobalData.FontRegular);
    const int nTextWidth = dc.GetTextExtent(strRow).cx;
    dc.SelectObject(pOld);

    OfferedSizesList* pList = new OfferedSizesList; // frees itself with its window
    pList->AddString(strRow);
    CRect rectEdit;
    edit.GetWindowRect(rectEdit);
    pList->Track(rectEdit.left, rectEdit.bottom, &edit);
    ASSERT_NE(pList->GetSafeHwnd(), nullptr);
    ASSERT_FALSE(pList->offered.empty());
    // The size may be asked for more than once for a single row, so each recorded offer is checked
    // and not just the first.
    for (const CSize& size : pList->offered)
    {
        EXPECT_EQ(size.cx, nTextWidth + 9);
        EXPECT_EQ(size.cy, pList->GetMenuBar()->GetRowHeight());
    }
    pList->DestroyWindow();
}
