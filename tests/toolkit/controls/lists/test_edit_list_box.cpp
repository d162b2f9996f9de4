// The editable list: New with and without text, moving with Alt+Down, deleting the last
// item, the Delete button's tooltip, Space and F2 starting an edit.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPButton.h"
#include "QVTPEditListBox.h"
#include "QVTPListCtrl.h"
#include "scene_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Id of the whole control in its parent. The inner list has its own id, 1, which ListKey uses.
const UINT kControlId = 501;

// Writes each hook call down as a word and an index, so one comparison checks which hooks ran, in
// what order and for which row.
class CHookedList : public CQVTPEditListBox
{
public:
    std::vector<std::string> events;
    void OnAfterAddItem(int i) override { events.push_back("added " + std::to_string(i)); }
    void OnAfterRenameItem(int i) override { events.push_back("renamed " + std::to_string(i)); }
    void OnAfterMoveItemDown(int i) override { events.push_back("down " + std::to_string(i)); }
    void OnAfterMoveItemUp(int i) override { events.push_back("up " + std::to_string(i)); }
};

class EditListTest : public ::testing::Test
{
protected:
    // Starts each test with an empty list, its standard buttons and no modifier key down. The
    // parent stays hidden except in the mouse test.
    void SetUp() override
    {
        SetModifiers(0);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 300, 300), NULL,
                                      0));
        ASSERT_TRUE(m_list.Create(_T("Items"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 200), &m_parent, kControlId));
        // The helpers below talk to this inner list window directly, so it has to exist before any
        // test runs.
        ASSERT_NE((HWND)NULL, m_list.GetListHwnd());
        ASSERT_TRUE(m_list.SetStandardButtons());
    }
    void TearDown() override
    {
        SetModifiers(0);
        // The child goes first, while its window still exists; destroying the parent would take it
        // along.
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Changes the keyboard state of the calling thread only. Code that asks GetKeyState sees the
    // modifiers, and the physical keyboard is not touched. The high bit, 0x80, means down: FALT
    // sets it for VK_MENU and clears Ctrl and Shift.
    static void SetModifiers(UINT fVirt)
    {
        // The present state is read first, so that keys other than the three modifiers keep their
        // values.
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = (fVirt & FCONTROL) ? 0x80 : 0;
        keys[VK_SHIFT] = (fVirt & FSHIFT) ? 0x80 : 0;
        keys[VK_MENU] = (fVirt & FALT) ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    // The key notification the inner list sends for a key press.
    void ListKey(WORD vk, UINT fVirt = 0)
    {
        // SendMessage returns after the notification has been handled, so the modifiers hold
        // exactly for that time and are cleared again afterwards.
        SetModifiers(fVirt);
        NMLVKEYDOWN nm = {};
        nm.hdr.hwndFrom = m_list.GetListHwnd();
        nm.hdr.idFrom = 1;
        nm.hdr.code = LVN_KEYDOWN;
        nm.wVKey = vk;
        m_list.SendMessage(WM_NOTIFY, 1, (LPARAM)&nm);
        SetModifiers(0);
    }
    void Fill(std::initializer_list<LPCTSTR> items)
    {
        // Item data counts from 1 in each call, so the first text gets 1 and the tests can tell
        // whether data moves along with its row.
        DWORD_PTR n = 1;
        for (LPCTSTR p : items)
            m_list.AddItem(p, n++);
    }
    std::vector<std::wstring> Items()
    {
        std::vector<std::wstring> v;
        for (int i = 0; i < m_list.GetCount(); i++)
            v.push_back(std::wstring(m_list.GetItemText(i)));
        return v;
    }
    // Is NULL while no label is being edited, which the tests use as the sign that no edit is
    // running.
    HWND EditWindow() { return (HWND)::SendMessage(m_list.GetListHwnd(), LVM_GETEDITCONTROL, 0, 0); }
    // Ends the running label edit with the text, as Enter in the edit does.
    void FinishEdit(LPCTSTR lpszText)
    {
        HWND hEdit = EditWindow();
        // A failed ASSERT leaves only this helper; the calling test goes on. Sent messages bypass
        // TranslateMessage, so the character message for Enter has to be sent separately after the
        // key.
        ASSERT_NE((HWND)NULL, hEdit);
        ::SetWindowText(hEdit, lpszText);
        ::SendMessage(hEdit, WM_KEYDOWN, VK_RETURN, 0);
        ::SendMessage(hEdit, WM_CHAR, VK_RETURN, 0);
    }

    CWnd m_parent;
    CHookedList m_list;
};

TEST_F(EditListTest, NewWithEmptyTextLeavesNothingWithTextAddsTheItem)
{
    // The new row is inserted before its text is known, so it already counts while its label is
    // edited.
    m_list.AddNewItem();
    EXPECT_EQ(1, m_list.GetCount());
    EXPECT_TRUE(m_list.IsNewItem());
    // The buttons wait while the label is edited.
    EXPECT_FALSE(m_list.GetButton(0)->IsWindowEnabled());
    // Empty text takes the provisional row away again and enables the buttons, and OnAfterAddItem
    // is not called.
    FinishEdit(_T(""));
    EXPECT_EQ(0, m_list.GetCount());
    EXPECT_FALSE(m_list.IsNewItem());
    EXPECT_TRUE(m_list.GetButton(0)->IsWindowEnabled());
    EXPECT_TRUE(m_list.events.empty());

    Fill({_T("first")});
    // Insert takes the same way as the New button. The new row lands behind "first", hence index 1
    // in the event.
    ListKey(VK_INSERT);
    ASSERT_EQ(2, m_list.GetCount());
    FinishEdit(_T("second"));
    EXPECT_EQ((std::vector<std::wstring>{L"first", L"second"}), Items());
    ASSERT_EQ(1u, m_list.events.size());
    EXPECT_EQ("added 1", m_list.events[0]);
}

TEST_F(EditListTest, AltDownMovesAnItemExceptTheLast)
{
    Fill({_T("a"), _T("b"), _T("c")});
    // Row 2 is the last of three and has nowhere to go: neither the order nor the event list may
    // change.
    m_list.SelectItem(2);
    ListKey(VK_DOWN, FALT);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), Items());
    EXPECT_TRUE(m_list.events.empty());

    m_list.SelectItem(0);
    ListKey(VK_DOWN, FALT);
    EXPECT_EQ((std::vector<std::wstring>{L"b", L"a", L"c"}), Items());
    // Selection and item data follow the moved row: "a" goes from 0 to 1 and keeps its data 1. The
    // event carries the new index, not the old one.
    EXPECT_EQ(1, m_list.GetSelItem());
    EXPECT_EQ((DWORD_PTR)1, m_list.GetItemData(1));
    ASSERT_EQ(1u, m_list.events.size());
    EXPECT_EQ("down 1", m_list.events[0]);

    // Down without Alt is the list's own navigation, not a move.
    ListKey(VK_DOWN);
    EXPECT_EQ((std::vector<std::wstring>{L"b", L"a", L"c"}), Items());
    // ListKey sends only the notification, not the key itself, so the plain Down left the
    // selection on row 1. Alt+Up therefore moves "a" back to 0.
    ListKey(VK_UP, FALT);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), Items());
    EXPECT_EQ("up 0", m_list.events.back());
}

TEST_F(EditListTest, DeleteOfTheLastItemSelectsTheNewLast)
{
    Fill({_T("a"), _T("b"), _T("c")});
    m_list.SelectItem(2);
    ListKey(VK_DELETE);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b"}), Items());
    // Index 2 no longer exists, so the selection falls back to 1, the new last row.
    EXPECT_EQ(1, m_list.GetSelItem());
    // Shift+Delete is no button's key.
    ListKey(VK_DELETE, FSHIFT);
    // Row 1 is still selected, so a Delete that ignored Shift would have left one item.
    EXPECT_EQ(2, m_list.GetCount());
}

TEST_F(EditListTest, DeleteButtonTooltipNamesItsKey)
{
    // The standard buttons are numbered from 0: New, Delete, Move Item Up. The tooltip is the
    // button's label with its key in brackets, and for Delete both are the same word.
    CQVTPButton* pDelete = m_list.GetButton(1);
    ASSERT_NE(nullptr, pDelete);
    ASSERT_NE(nullptr, pDelete->m_pToolTip);
    CString strTip;
    pDelete->m_pToolTip->GetText(strTip, pDelete);
    EXPECT_EQ(std::wstring(L"Delete (Delete)"), std::wstring(strTip));

    CQVTPButton* pUp = m_list.GetButton(2);
    pUp->m_pToolTip->GetText(strTip, pUp);
    EXPECT_EQ(std::wstring(L"Move Item Up (Alt+Up)"), std::wstring(strTip));
}

TEST_F(EditListTest, SpaceAndF2StartAnEditCtrlSpaceDoesNot)
{
    Fill({_T("a"), _T("b")});
    m_list.SelectItem(1);
    // The rows run in order on the same item, and each edit is finished before the next key. The
    // last row starts none, so its text is never used.
    struct Case
    {
        WORD vk;
        UINT fVirt;
        bool edits;
        LPCTSTR text;
    } cases[] = {{VK_SPACE, 0, true, _T("renamed")}, {VK_F2, 0, true, _T("again")}, {VK_SPACE, FCONTROL, false, NULL}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vk);
        ListKey(c.vk, c.fVirt);
        EXPECT_EQ(c.edits, EditWindow() != NULL);
        if (EditWindow() != NULL)
            FinishEdit(c.text);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"again"}), Items());
    // Each finished edit reports once, both for row 1, and the second text replaces the first.
    EXPECT_EQ((std::vector<std::string>{"renamed 1", "renamed 1"}), m_list.events);
}

// The mouse as a user gives it: a click on the label of the item already selected edits that
// label (a click away from the first one, so no double click), and a double click below the
// items adds a new one and edits it.
TEST_F(EditListTest, ASecondClickOnTheSelectedLabelEditsItAndADoubleClickBelowAddsAnItem)
{
    Fill({_T("a"), _T("b"), _T("c")});
    // These clicks go to screen positions, so the window must be visible and on top of others to
    // receive them.
    m_parent.SetWindowPos(&CWnd::wndTopMost, 60, 60, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    scene::Activate(&m_parent, CWnd::FromHandle(m_list.GetListHwnd()));
    CRect rectLabel;
    ASSERT_TRUE(ListView_GetItemRect(m_list.GetListHwnd(), 1, &rectLabel, LVIR_LABEL));
    // Taken before the rectangle is converted to screen coordinates, because ptBelow starts in
    // client coordinates and is converted on its own.
    const int xLabel = rectLabel.left + 3;
    ::ClientToScreen(m_list.GetListHwnd(), &rectLabel.TopLeft());
    ::ClientToScreen(m_list.GetListHwnd(), &rectLabel.BottomRight());
    const CPoint ptFirst(rectLabel.left + 3, rectLabel.CenterPoint().y);
    scene::Input::Click(ptFirst);
    ASSERT_TRUE(scene::Input::WaitFor([&] { return m_list.GetSelItem() == 1; }));
    EXPECT_EQ(NULL, EditWindow()) << "the first click only selects";
    // A second click inside the double-click area could count as a double click. With a width of 4
    // this one lands 6 pixels to the right, outside it.
    scene::Input::Click(ptFirst + CSize(::GetSystemMetrics(SM_CXDOUBLECLK) + 2, 0));
    // The list view delays the label edit until a double click is ruled out, so the edit window
    // has to be waited for.
    ASSERT_TRUE(scene::Input::WaitFor([&] { return EditWindow() != NULL; })) << "the second click edits";
    FinishEdit(_T("bee"));
    scene::Input::WaitIdle();
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"bee", L"c"}), Items());

    CRect rectList;
    ::GetClientRect(m_list.GetListHwnd(), &rectList);
    CRect rectLast;
    ASSERT_TRUE(ListView_GetItemRect(m_list.GetListHwnd(), 2, &rectLast, LVIR_BOUNDS));
    // Leaves enough empty space under the last row for a point halfway down to miss all items.
    ASSERT_GT(rectList.bottom - rectLast.bottom, 20);
    CPoint ptBelow(xLabel, (rectLast.bottom + rectList.bottom) / 2);
    ::ClientToScreen(m_list.GetListHwnd(), &ptBelow);
    scene::Input::DoubleClick(ptBelow);
    ASSERT_TRUE(scene::Input::WaitFor([&] { return EditWindow() != NULL; })) << "a new item's label is edited";
    EXPECT_TRUE(m_list.IsNewItem());
    FinishEdit(_T("d"));
    scene::Input::WaitIdle();
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"bee", L"c", L"d"}), Items());
    scene::Input::Park();
    // Hides the topmost window again, so that it does not cover anything after the test.
    m_parent.ShowWindow(SW_HIDE);
}
}
