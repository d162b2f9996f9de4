// The in-place editor over a plain window (keys and focus loss), and the Gantt items with a
// small test storage (range removal, links dropped on load, notifications).
#include "planner_test_util.h"

#include "QVTPGanttItem.h"
#include "QVTPRegisteredMessages.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace planner_test;

namespace
{
// AfxRegisterWndClass makes the class name from its arguments, so repeated calls with the same
// ones give the same class and each test may call this anew.
CString PlainWindowClass()
{
    return AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

// Handles what is queued and returns, so a test never blocks waiting for input. The peek leaves
// the message in the queue because AfxPumpMessage fetches it itself, and passes it through
// PreTranslateMessage as in a running program.
void PumpPending()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE))
    {
        if (!AfxPumpMessage())
            break;
    }
}

// A plain top-level window with a button that can take the focus away.
struct EditHost
{
    CWnd window;
    // A child of window. The destructor below destroys the parent's window first, which takes the
    // button's window with it while both C++ objects still exist.
    CButton other;
    EditHost()
    {
        window.CreateEx(0, PlainWindowClass(), _T("Planner editor"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 80, 360, 160,
                        NULL, NULL);
        other.Create(_T("Other"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(250, 80, 330, 110), &window, 3);
        // The host has to be active and hold the focus before a test starts: the editor is
        // expected to take the focus when it opens, and a late activation message could take it
        // away again. PumpPending works off those messages.
        window.SetForegroundWindow();
        window.SetFocus();
        PumpPending();
    }
    ~EditHost() { window.DestroyWindow(); }
};

// Posts the characters instead of sending them, so that they run through the message pump as typed
// ones do. WM_CHAR is posted directly, hence no key codes need translating.
void Type(CWnd* pEditor, const CString& strText)
{
    for (int i = 0; i < strText.GetLength(); i++)
        pEditor->PostMessage(WM_CHAR, strText[i], 0);
    PumpPending();
}
} // namespace

TEST(PlannerEditor, KeysAndFocusLossEndTheEdit)
{
    struct Case
    {
        const char* name;
        int nEnd;  // a virtual key, or 0 for moving the focus away
        bool bOccurrence;
        const wchar_t* pszExpected;
        bool bException;
    } cases[] = {
        {"Enter keeps", VK_RETURN, false, L"Review notes", false},
        {"Tab keeps", VK_TAB, false, L"Review notes", false},
        {"Escape discards", VK_ESCAPE, false, L"Review", false},
        {"focus loss keeps", 0, false, L"Review notes", false},
        {"an occurrence accepted becomes an exception", VK_RETURN, true, L"Review notes", true},
        {"an occurrence left with Escape stays as it was", VK_ESCAPE, true, L"Review", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EditHost host;
        CQVTPRecurrenceRuleDaily rule;
        // The series starts on 3 June, so the occurrence made below for 4 June is its second day.
        rule.SetStartDate(Day(2024, 6, 3));
        std::unique_ptr<CQVTPAppointment> pSeries(NewSeries(rule, _T("Review")));
        pSeries->SetRecurrenceId(1);
        // pApp is declared after pSeries and is therefore deleted before it, so an occurrence
        // never outlives its series here.
        std::unique_ptr<CQVTPAppointment> pApp(c.bOccurrence ? CQVTPAppointment::CreateOccurrence(pSeries.get(), Day(2024, 6, 4))
                                                             : NewAppointment(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10), _T("Review")));
        pApp->SetEditRect(CRect(10, 10, 230, 34));

        EXPECT_FALSE(pApp->BeginEdit(&host.window));  // not selected
        pApp->SetSelected(TRUE);
        ASSERT_TRUE(pApp->BeginEdit(&host.window));
        EXPECT_FALSE(pApp->BeginEdit(&host.window));  // already open
        CQVTPAppointmentEdit* pEditor = pApp->GetEditor();
        ASSERT_NE(nullptr, pEditor);
        EXPECT_EQ(host.window.GetSafeHwnd(), ::GetParent(pEditor->GetSafeHwnd()));
        EXPECT_EQ(2, pEditor->GetDlgCtrlID());
        EXPECT_EQ(pEditor->GetSafeHwnd(), ::GetFocus());
        CString strText;
        pEditor->GetWindowText(strText);
        EXPECT_EQ(_T("Review"), strText);

        const int nLength = pEditor->GetWindowTextLength();
        // Puts the caret behind the six characters of "Review". If opening had left the text
        // selected, the first typed character would replace it, and "Review notes" could not come
        // out.
        pEditor->SetSel(nLength, nLength);
        Type(pEditor, _T(" notes"));
        // The raw handle is kept because pEditor may point to a deleted object once the edit has
        // ended; IsWindow can be asked about the handle all the same.
        const HWND hEditor = pEditor->GetSafeHwnd();
        if (c.nEnd != 0)
        {
            ::PostMessage(hEditor, WM_KEYDOWN, c.nEnd, 0);
            PumpPending();
        }
        else
        {
            // Moving the focus sends WM_KILLFOCUS to the editor at once; the pump then handles
            // whatever that left in the queue.
            host.other.SetFocus();
            PumpPending();
        }
        EXPECT_EQ(nullptr, pApp->GetEditor());
        EXPECT_FALSE(::IsWindow(hEditor));
        EXPECT_EQ(CString(c.pszExpected), pApp->GetDescription());
        EXPECT_EQ(c.bException, pApp->IsException() != FALSE);
        EXPECT_FALSE(pApp->EndEdit(FALSE));  // nothing open any more
    }
}

TEST(PlannerEditor, DestroyingTheAppointmentClosesItsEditor)
{
    EditHost host;
    // A plain pointer, because the delete in the middle of the test is the very step under test.
    auto* pApp = NewAppointment(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10), _T("Review"));
    pApp->SetEditRect(CRect(10, 10, 230, 34));
    pApp->SetSelected(TRUE);
    ASSERT_TRUE(pApp->BeginEdit(&host.window));
    const HWND hEditor = pApp->GetEditor()->GetSafeHwnd();
    delete pApp;
    EXPECT_FALSE(::IsWindow(hEditor));
    // Messages still queued for the closed editor are handled here, after the appointment is gone;
    // none of them may reach back into it.
    PumpPending();
}

// ---- Gantt --------------------------------------------------------------------------------------
namespace
{
// Shared by the items, the storage and the owner window, so that one list shows the order of their
// actions. Storages log deletions at the end of a test too, which is why each test clears the log
// just before the calls it checks.
std::vector<std::string> g_log;

class LoggedItem : public CQVTPGanttItem
{
public:
    explicit LoggedItem(int nData) { m_nUserData = nData; }
    ~LoggedItem() override { g_log.push_back("delete " + std::to_string(m_nUserData)); }
};

// A list of items and links, logging what the base asks of it.
class TestGanttStorage : public CQVTPGanttItemStorageBase
{
public:
    // Items still in the list belong to the storage and are deleted here. DetachAt only takes an
    // item off the list, so a detached one is left to whoever asked for that.
    ~TestGanttStorage() override
    {
        for (CQVTPGanttItem* pItem : m_items)
            delete pItem;
    }
    // A POSITION here is the index plus one, because NULL has to mean the end: index 0 becomes 1.
    // An empty list gives NULL straight away.
    POSITION GetHeadPosition() const override { return m_items.empty() ? NULL : reinterpret_cast<POSITION>(1); }
    CQVTPGanttItem* GetNext(POSITION& pos) const override
    {
        // pos must not be NULL. With three items, position 1 returns item 0 and moves on to 2;
        // position 3 returns item 2, and as index 3 does not exist, pos becomes NULL.
        const size_t n = reinterpret_cast<size_t>(pos) - 1;
        pos = n + 1 < m_items.size() ? reinterpret_cast<POSITION>(n + 2) : NULL;
        return m_items[n];
    }
    int IndexOf(const CQVTPGanttItem* pItem) const override
    {
        for (size_t i = 0; i < m_items.size(); i++)
            if (m_items[i] == pItem)
                return static_cast<int>(i);
        return -1;
    }
    CQVTPGanttItem* GetItem(int n) const override
    {
        return n >= 0 && n < GetCount() ? m_items[static_cast<size_t>(n)] : NULL;
    }
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    void GetConnections(CArray<CQVTPGanttConnection*, CQVTPGanttConnection*>& ar) const override
    {
        ar.RemoveAll();
        for (const auto& pLink : m_links)
            ar.Add(pLink.get());
    }
    // Drops each link that has the item at either end and returns how many went. A link from an
    // item to itself counts once.
    int RemoveItemConnections(CQVTPGanttItem* pItem) override
    {
        const size_t nBefore = m_links.size();
        m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                                     [&](const auto& p) { return p->m_pSource == pItem || p->m_pTarget == pItem; }),
                      m_links.end());
        return static_cast<int>(nBefore - m_links.size());
    }
    CQVTPGanttConnection* AddConnection(CQVTPGanttItem* pSource, CQVTPGanttItem* pTarget, int nType) override
    {
        // The links are held by pointer, so the address returned stays good when the vector grows.
        m_links.push_back(std::make_unique<CQVTPGanttConnection>());
        m_links.back()->m_pSource = pSource;
        m_links.back()->m_pTarget = pTarget;
        m_links.back()->m_nLinkType = nType;
        return m_links.back().get();
    }
    // Takes the item over but does not set its m_pStorage; a test that needs the way back from
    // item to storage sets it by hand.
    void AddItem(CQVTPGanttItem* pItem) override { m_items.push_back(pItem); }
    // The item must be in the list: for a stranger IndexOf gives -1, which is no place to erase
    // from.
    void DetachItem(CQVTPGanttItem* pItem) override { DetachAt(IndexOf(pItem)); }
    void DetachAt(int n) override
    {
        // Logs the index as it is before the erase. Erasing moves later items down by one, so a
        // range has to be detached from its end for the remaining indexes to hold.
        g_log.push_back("detach " + std::to_string(n));
        m_items.erase(m_items.begin() + n);
    }

    std::vector<CQVTPGanttItem*> m_items;
    std::vector<std::unique_ptr<CQVTPGanttConnection>> m_links;
};

class NotifyWindow : public CWnd
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTM_NM_GANTT_STORAGECHANGED)
        {
            const auto* pInfo = reinterpret_cast<const QVTP_GANTT_STORAGE_UPDATE_INFO*>(lParam);
            // One line for each notification, such as "notify 2 2..4 extra 0". A WPARAM other than
            // 0 adds a word, so that it breaks the comparison with the expected log.
            g_log.push_back("notify " + std::to_string(pInfo->nAction) + " " + std::to_string(pInfo->nFirst) + ".." +
                            std::to_string(pInfo->nLast) + " extra " + std::to_string(pInfo->nExtra) +
                            (wParam == 0 ? "" : " wparam"));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
} // namespace

TEST(PlannerGantt, NewItemDefaults)
{
    // The start of a new item is the current time, so it is bracketed by a reading before and one
    // after the constructor instead of being compared with a fixed value.
    const COleDateTime before = COleDateTime::GetCurrentTime();
    CQVTPGanttItem item;
    const COleDateTime after = COleDateTime::GetCurrentTime();
    EXPECT_TRUE(item.m_dtStart >= before && item.m_dtStart <= after);
    EXPECT_NEAR(1.0, (item.m_dtFinish - item.m_dtStart).GetTotalDays(), 1e-9);
    EXPECT_EQ(static_cast<COLORREF>(0xFF000000), item.m_clrColor1);
    EXPECT_EQ(static_cast<COLORREF>(0xFF000000), item.m_clrColor2);
    EXPECT_EQ(1, item.m_nInteger1);
    EXPECT_EQ(1, item.m_nInteger2);
    EXPECT_EQ(0, item.m_nUserData);
}

TEST(PlannerGantt, RangeRemovalNotifiesDetachesBackwardsThenDeletes)
{
    NotifyWindow owner;
    owner.CreateEx(0, PlainWindowClass(), _T("Gantt owner"), WS_POPUP, 0, 0, 10, 10, NULL, NULL);
    TestGanttStorage storage;
    storage.SetOwner(&owner);
    for (int i = 0; i < 6; i++)
        storage.AddItem(new LoggedItem(i));
    storage.AddConnection(storage.GetItem(0), storage.GetItem(3), 1);
    g_log.clear();

    // Items 2, 3 and 4 go, and 0, 1 and 5 stay. The owner hears of it twice while the items still
    // exist, before and after they are detached; only then are they deleted. The link from 0 to 3
    // goes with item 3, hence the last notification for the remaining indexes 0 to 2.
    storage.RemoveItems(2, 4);
    const std::vector<std::string> expected = {"notify 2 2..4 extra 0", "detach 4", "detach 3", "detach 2",
                                               "notify 3 2..4 extra 0", "delete 4", "delete 3", "delete 2",
                                               "notify 4 0..2 extra 0"};  // a link went: all changed
    EXPECT_EQ(expected, g_log);
    EXPECT_EQ(3, storage.GetCount());
    EXPECT_TRUE(storage.m_links.empty());
    // Item 5 has moved up to index 2, while its user data still finds it.
    EXPECT_EQ(storage.GetItem(2), storage.FindItemByData(5));
    EXPECT_EQ(nullptr, storage.FindItemByData(3));

    g_log.clear();
    // No link touches this item, so the closing notification with action 4 stays out.
    storage.RemoveItems(1, 1);
    const std::vector<std::string> single = {"notify 2 1..1 extra 0", "detach 1", "notify 3 1..1 extra 0", "delete 1"};
    EXPECT_EQ(single, g_log);
    owner.DestroyWindow();
}

TEST(PlannerGantt, LoadingDropsBadLinksAndNotifiesOnce)
{
    // Five items written by hand, and links 0->1, 3->3, 2->7, 4->0.
    ByteWriter bytes;
    bytes.I32(5);
    for (int i = 0; i < 5; i++)
    {
        CQVTPGanttItem item;
        item.m_nUserData = 100 + i;
        item.m_strText1.Format(_T("Task %d"), i);
        // Serialize writes the fields alone. The tag that WriteObject would put before them is
        // written by hand below.
        const Bytes one = Store([&](CArchive& ar) { item.Serialize(ar); });
        // The first object names its class in full and that record gets number 1 in the archive.
        // Later objects refer to it with the high bit set, 0x8000 + 1.
        if (i == 0)
            bytes.NewClass(1, "CQVTPGanttItem");
        else
            bytes.U16(0x8001);  // the class record written before
        bytes.Raw(one.data(), one.size());
    }
    bytes.I32(4);
    // Each link is a source index, a target index, the link type and a fourth integer, 0 here. Two
    // of the four must go: 3 to 3 joins an item to itself, and 2 to 7 points past the five items.
    bytes.I32(0).I32(1).I32(2).I32(0);
    bytes.I32(3).I32(3).I32(1).I32(0);
    bytes.I32(2).I32(7).I32(1).I32(0);
    bytes.I32(4).I32(0).I32(3).I32(0);

    NotifyWindow owner;
    owner.CreateEx(0, PlainWindowClass(), _T("Gantt owner"), WS_POPUP, 0, 0, 10, 10, NULL, NULL);
    TestGanttStorage storage;
    storage.SetOwner(&owner);
    g_log.clear();
    Load(bytes.Get(), [&](CArchive& ar) { storage.Serialize(ar); });
    ASSERT_EQ(5, storage.GetCount());
    EXPECT_EQ(_T("Task 3"), storage.GetItem(3)->m_strText1);
    EXPECT_EQ(&storage, storage.GetItem(3)->m_pStorage);
    ASSERT_EQ(2u, storage.m_links.size());
    EXPECT_EQ(storage.GetItem(0), storage.m_links[0]->m_pSource);
    EXPECT_EQ(storage.GetItem(1), storage.m_links[0]->m_pTarget);
    EXPECT_EQ(2, storage.m_links[0]->m_nLinkType);
    EXPECT_EQ(storage.GetItem(4), storage.m_links[1]->m_pSource);
    // One notification for the whole range, although five items and two links came in.
    const std::vector<std::string> expected = {"notify 4 0..4 extra -1"};
    EXPECT_EQ(expected, g_log);

    // Written again, the storage gives the same items and the two good links.
    const Bytes again = Store([&](CArchive& ar) { storage.Serialize(ar); });
    TestGanttStorage copy;
    Load(again, [&](CArchive& ar) { copy.Serialize(ar); });
    EXPECT_EQ(5, copy.GetCount());
    EXPECT_EQ(2u, copy.m_links.size());
    EXPECT_EQ(104, copy.GetItem(4)->m_nUserData);
    owner.DestroyWindow();
}

TEST(PlannerGantt, HugeItemCountFailsCleanly)
{
    ByteWriter bytes;
    // The count promises items, but the archive ends right behind it. Reading the first item must
    // fail with the end of the file and leave the storage empty.
    bytes.I32(0x7FFFFFFF);
    TestGanttStorage storage;
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { Load(bytes.Get(), [&](CArchive& ar) { storage.Serialize(ar); }); }));
    EXPECT_EQ(0, storage.GetCount());
}

TEST(PlannerGantt, AnItemReadTwiceIsRefused)
{
    CQVTPGanttItem item;
    item.m_nUserData = 7;
    const Bytes bytes = Store([&](CArchive& ar) {
        // Written as a storage would be: two items, then no links. The second WriteObject stores
        // only a reference, so reading it yields the same object again; a storage that took it
        // twice would also delete it twice.
        ar << 2;
        ar.WriteObject(&item);
        ar.WriteObject(&item);  // a reference to the first
        ar << 0;
    });
    TestGanttStorage storage;
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { Load(bytes, [&](CArchive& ar) { storage.Serialize(ar); }); }));
    ASSERT_EQ(1, storage.GetCount());  // the first one is the storage's, once
    EXPECT_EQ(7, storage.GetItem(0)->m_nUserData);
}

namespace
{
// A short text in the archive's wide form: 0xFF, 0xFFFE, a length byte, UTF-16 characters.
ByteWriter& WideText(ByteWriter& bytes, const wchar_t* psz)
{
    // One byte holds the length, so the text must have fewer than 255 characters; 255 itself would
    // announce a longer length form.
    const BYTE nLength = static_cast<BYTE>(wcslen(psz));
    bytes.Raw("\xFF", 1).U16(0xFFFE).Raw(&nLength, 1);
    for (const wchar_t* p = psz; *p != 0; p++)
        bytes.U16(static_cast<WORD>(*p));
    return bytes;
}
} // namespace

// Every field with its own value, in the order the chart's saved files hold them: text 1, start, finish,
// real value, integers 6, 1, 2, 4, text 2, both colours, integers 5 and 7, user data.
TEST(PlannerGantt, ItemArchiveKeepsTheChartsFieldOrder)
{
    // The values differ from field to field, so two fields swapped in the archive show up. The
    // fractions .25, .5 and .75 are exact in binary, which lets the bytes be compared.
    CQVTPGanttItem item;
    item.m_strText1 = _T("Roll");
    item.m_dtStart = COleDateTime(45000.25);
    item.m_dtFinish = COleDateTime(45001.5);
    item.m_dValue = 0.75;
    item.m_nInteger1 = 11;
    item.m_nInteger2 = 12;
    item.m_nInteger4 = 14;
    item.m_nInteger5 = 15;
    item.m_nInteger6 = 16;
    item.m_nInteger7 = 17;
    item.m_strText2 = _T("Mill");
    item.m_clrColor1 = RGB(1, 2, 3);
    item.m_clrColor2 = 0xFF000000;
    item.m_nUserData = 99;

    ByteWriter expected;
    WideText(expected, L"Roll");
    expected.Date(45000.25).Date(45001.5).F64(0.75).I32(16).I32(11).I32(12).I32(14);
    WideText(expected, L"Mill");
    // RGB puts red in the lowest byte, so RGB(1, 2, 3) is 0x030201.
    expected.I32(0x030201).I32(static_cast<int>(0xFF000000)).I32(15).I32(17).I32(99);
    EXPECT_EQ(expected.Get(), Store([&](CArchive& ar) { item.Serialize(ar); }));

    CQVTPGanttItem loaded;
    // Reads the handwritten bytes rather than stored ones, so an error made alike in writing and
    // reading cannot cancel out.
    Load(expected.Get(), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(_T("Mill"), loaded.m_strText2);
    EXPECT_EQ(16, loaded.m_nInteger6);
    EXPECT_EQ(static_cast<COLORREF>(0xFF000000), loaded.m_clrColor2);
    EXPECT_EQ(99, loaded.m_nUserData);
}

// An item changed by its chart tells the storage's owner which item changed, at its index.
TEST(PlannerGantt, ItemUpdateNotifiesItsIndex)
{
    NotifyWindow owner;
    owner.CreateEx(0, PlainWindowClass(), _T("Gantt owner"), WS_POPUP, 0, 0, 10, 10, NULL, NULL);
    TestGanttStorage storage;
    storage.SetOwner(&owner);
    for (int i = 0; i < 3; i++)
    {
        storage.AddItem(new LoggedItem(i));
        // AddItem of the test storage leaves this unset, and without it the item would not know
        // whom to tell, just like the loose one below.
        storage.GetItem(i)->m_pStorage = &storage;
    }
    CQVTPGanttItem loose;  // in no storage: tells nobody
    g_log.clear();
    storage.GetItem(2)->Update();
    loose.Update();
    const std::vector<std::string> expected = {"notify 4 2..2 extra 0"};
    EXPECT_EQ(expected, g_log);
    owner.DestroyWindow();
}
