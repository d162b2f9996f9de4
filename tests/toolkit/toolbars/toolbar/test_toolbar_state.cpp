// The toolbar's saved layout: archive bytes, round trips through the settings store,
// hostile archives (wrong class, truncated, null entry) and the merge of a changed toolbar
// resource into a stored layout.
#include "QVTPCmdUsageCount.h"
#include "QVTPCustomizeButton.h"
#include "QVTPRegistry.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPWorkspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const UINT kBar = 30100; // toolbar resource: 100, 0, 101, 102
// SaveState puts the state of the bar with control ID 300 under this path followed by
// QVTToolBar-300. The tests and the fixture's cleanup spell the same key out as literals, so all
// of them must change together.
const TCHAR kProfile[] = _T("Software\\VornaToolbarStateTest\\");

// IDs in bar order. Separators show up as 0, and so does the chevron, so a 0 alone does not tell
// the two apart.
std::vector<UINT> Ids(const CQVTPToolBar& bar)
{
    std::vector<UINT> v;
    for (int i = 0; i < bar.GetCount(); i++)
        v.push_back(bar.GetButton(i)->m_nID);
    return v;
}

// Takes the file's memory away from it, so the file is empty afterwards and must not be read
// again.
std::vector<BYTE> Bytes(CMemFile& file)
{
    // The length has to be read before Detach, which resets it along with the buffer.
    const UINT n = (UINT)file.GetLength();
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    // CMemFile grows its buffer with the C runtime allocator, so after Detach the block is
    // released with free and not with delete.
    free(p);
    return bytes;
}

template <class Fn> std::vector<BYTE> Archived(Fn write)
{
    CMemFile file;
    {
        // The archive lives in its own scope because it buffers what is written. Its destructor
        // flushes the rest into the file, and without that Bytes would miss the tail.
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    return Bytes(file);
}

// Loads the bytes into the bar's Serialize; FALSE when an error left it.
BOOL Load(CQVTPToolBar& bar, const std::vector<BYTE>& bytes)
{
    try
    {
        // The file works directly on the vector's memory and does not take ownership of it. The
        // const_cast holds because a loading archive only reads.
        CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
        CArchive ar(&file, CArchive::load);
        bar.Serialize(ar);
        return TRUE;
    }
    catch (CException* e)
    {
        // MFC exceptions are thrown as pointers and have to be released through Delete. The error
        // ends here, so a caller sees only FALSE and can go on to inspect the bar.
        e->Delete();
        return FALSE;
    }
}

// Asks the system directly, so the answer does not depend on the CQVTPRegistry class that the
// toolbar's state goes through. A failure of any kind to open the key counts as absent.
bool KeyExists(LPCWSTR path)
{
    HKEY hKey = NULL;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(hKey);
    return true;
}

// A workspace whose saved state has a chosen version.
class VersionedWorkspace : public CQVTPWorkspace
{
public:
    // The object is not handed to the bar. A test only keeps it alive around Load or LoadState, so
    // its scope decides which loads see the version.
    VersionedWorkspace(int nMajor, int nMinor)
    {
        m_iSavedVersionMajor = nMajor;
        m_iSavedVersionMinor = nMinor;
    }
};

// Each test gets a fresh bar with control ID 300 in a popup parent that is not shown. The ID
// matters because it becomes part of the registry key name.
class ToolBarState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Banned commands and the large icons setting are shared by all bars. They are reset here
        // and again in TearDown, so that neither an earlier test nor this one leaks into the next.
        CQVTPToolBar::Statics().Reset();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaToolbarStateTest");
        ASSERT_TRUE(parent.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 400, 100), NULL, 0));
        bar.reset(new CQVTPToolBar);
        ASSERT_TRUE(bar->CreateToolBar(&parent, WS_CHILD | WS_VISIBLE | CBRS_TOP, 300));
    }
    void TearDown() override
    {
        // The window goes while the bar object still exists, and before the parent, which would
        // otherwise take its child window down with it.
        bar->DestroyWindow();
        bar.reset();
        parent.DestroyWindow();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaToolbarStateTest");
        CQVTPToolBar::Statics().Reset();
    }
    // SetButtons replaces the original items as well as the buttons, so tests call this to imitate
    // a changed toolbar resource. The assertion leaves only this helper when it fails; the test
    // itself runs on.
    void SetIds(CQVTPToolBar& target, std::vector<UINT> ids)
    {
        ASSERT_TRUE(target.SetButtons(ids.data(), (int)ids.size(), TRUE));
    }
    // Replaces the bar's buttons (not its original items) by plain buttons.
    void Arrange(std::vector<UINT> ids)
    {
        bar->RemoveAllButtons();
        for (UINT id : ids)
        {
            CQVTPToolbarButton* p = new CQVTPToolbarButton(id, -1);
            // ID 0 marks a separator, as in the lists given to SetButtons.
            if (id == 0)
                p->m_nStyle = CQVTPToolbarButton::StyleSeparator;
            // The bar takes over the heap object, which is why it is not deleted here.
            bar->InsertButton(p);
        }
    }
    std::vector<BYTE> Stored(CQVTPToolBar& source)
    {
        return Archived([&](CArchive& ar) { source.Serialize(ar); });
    }
    // The base part of a horizontal, visible bar.
    static void BasePart(CArchive& ar) { ar << (int)CBRS_ALIGN_TOP << (int)1; }

    CWnd parent;
    std::unique_ptr<CQVTPToolBar> bar;
};
} // namespace

TEST_F(ToolBarState, LockedBarArchivesOnlyTheBasePart)
{
    ASSERT_TRUE(bar->LoadToolBar(kBar, 0, 0, TRUE));
    // CBRS_ALIGN_TOP is 0x2000, stored low byte first as 00 20 00 00, and the visible flag follows
    // as 01 00 00 00. These are the eight bytes that BasePart writes, with no button count after
    // them.
    EXPECT_EQ(Stored(*bar), (std::vector<BYTE>{0x00, 0x20, 0, 0, 1, 0, 0, 0}));
}

TEST_F(ToolBarState, ArchiveLayout)
{
    SetIds(*bar, {7});
    bar->SetWindowText(_T("AB"));
    // Two different bytes are used so that the byte order shows: the value ends the archive as 34
    // 12 00 00.
    bar->m_nMRUWidth = 0x1234;
    const std::vector<BYTE> bytes = Stored(*bar);
    // Base part, one button (its own archive), text labels 0, "AB", the floating length.
    ASSERT_GT(bytes.size(), 8u + 2 + 4 + 3 + 4);
    // Eight bytes of base part, then the button count 1 as a 16-bit word. The size check above
    // keeps these iterators within the vector.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 10),
              (std::vector<BYTE>{0x00, 0x20, 0, 0, 1, 0, 0, 0, 1, 0}));
    // Sixteen bytes from the end: four for the text labels flag, FF FE FF as the archive's mark
    // for a Unicode string, the length 2, four bytes for "AB", and four for the floating length.
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 16, bytes.end()),
              (std::vector<BYTE>{0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 2, 'A', 0, 'B', 0, 0x34, 0x12, 0, 0}));
}

TEST_F(ToolBarState, RoundTripKeepsButtonsAndGivesAFreshChevron)
{
    SetIds(*bar, {100, 0, 101});
    bar->EnableCustomizeButton(TRUE, 9000, _T("Customize..."));
    bar->SetButtonStyle(0, CQVTPToolbarButton::StyleCheckBox | CQVTPToolbarButton::StyleChecked);
    bar->EnableTextLabels(TRUE);
    bar->m_nMRUWidth = 321;
    const std::vector<BYTE> bytes = Stored(*bar);

    CQVTPToolBar other;
    ASSERT_TRUE(other.CreateToolBar(&parent, WS_CHILD | CBRS_TOP, 301));
    // The loading bar starts with different buttons and a chevron with another command. What it
    // holds afterwards can therefore be traced to either the archive or the bar itself.
    SetIds(other, {5, 6});
    other.EnableCustomizeButton(TRUE, 9001, _T("Options"));
    ASSERT_TRUE(Load(other, bytes));
    // The last 0 is the chevron at index 3, not a separator. The buttons 5 and 6 are gone.
    EXPECT_EQ(Ids(other), (std::vector<UINT>{100, 0, 101, 0}));
    CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, other.GetButton(3));
    ASSERT_NE(pChevron, nullptr);
    EXPECT_EQ(pChevron, other.m_pCustomizeBtn);
    EXPECT_EQ(pChevron->GetCustomizeCmdId(), 9001); // the loading bar's own chevron
    EXPECT_EQ(other.GetButtonStyle(0), (UINT)CQVTPToolbarButton::StyleCheckBox); // no longer checked
    EXPECT_TRUE(other.AreTextLabels());
    EXPECT_EQ(other.m_nMRUWidth, 321);
    other.DestroyWindow();
}

TEST_F(ToolBarState, OlderStatesEndBeforeTheFloatingLength)
{
    SetIds(*bar, {100});
    bar->m_nMRUWidth = 99;
    std::vector<BYTE> bytes = Stored(*bar);
    // Drops the floating length, the last four bytes of the archive.
    bytes.resize(bytes.size() - 4);
    CQVTPToolBar other;
    other.m_nMRUWidth = 7;
    {
        // Saved version 6.1 makes the load stop before the floating length. Without this workspace
        // the load reads the length, as the round trip test shows, and would run into the end of
        // the shortened data.
        VersionedWorkspace workspace(6, 1);
        ASSERT_TRUE(Load(other, bytes));
    }
    EXPECT_EQ(Ids(other), std::vector<UINT>{100});
    // The value set before the load survives because nothing was read for it.
    EXPECT_EQ(other.m_nMRUWidth, 7);
}

TEST_F(ToolBarState, HostileArchivesFallBackToTheResource)
{
    ASSERT_TRUE(bar->LoadToolBar(kBar));
    // The case cut to 20 bytes keeps the eight of the base part, the two of the count and ten
    // more, so it ends inside the first button.
    const std::vector<BYTE> good = Stored(*bar);
    CQVTPToolbarButton button(55, -1);
    // Can be written to an archive like a button, but is not one, so only a check of the class can
    // tell it from a valid entry.
    CCmdUsageCount foreign;
    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"an object of another class", Archived([&](CArchive& ar) {
             BasePart(ar);
             ar.WriteCount(2);
             // A valid button comes first, so the load has already read one entry when it meets
             // the bad one. It must not leave that button in the bar.
             ar.WriteObject(&button);
             ar.WriteObject(&foreign);
         })},
        {"a null entry", Archived([&](CArchive& ar) {
             BasePart(ar);
             ar.WriteCount(2);
             ar.WriteObject(&button);
             ar.WriteObject(NULL);
         })},
        {"a list cut short", std::vector<BYTE>(good.begin(), good.begin() + 20)},
        {"a count past the end", Archived([&](CArchive& ar) {
             BasePart(ar);
             // The count is a possible one, but no entry follows, so the first read meets the end
             // of the data.
             ar.WriteCount(50000);
         })},
    };
    for (const Case& c : cases)
    {
        // Leaves three of the four buttons. Finding all four after the load then proves that the
        // resource was loaded again, and not merely that the bar was left alone.
        bar->RemoveButton(0);
        ASSERT_EQ(bar->GetCount(), 3) << c.name;
        // The result is not checked, because what counts is the set of buttons the bar ends up
        // with.
        Load(*bar, c.bytes);
        EXPECT_EQ(Ids(*bar), (std::vector<UINT>{100, 0, 101, 102})) << c.name;
    }

    // A bar without a resource keeps what it has.
    CQVTPToolBar plain;
    // This bar never loaded a resource, so there is nothing to fall back to and its own button has
    // to survive the failed load.
    SetIds(plain, {9});
    Load(plain, cases[1].bytes);
    EXPECT_EQ(Ids(plain), std::vector<UINT>{9});
}

// A stored list owns its objects: a list that names one object twice, or an object inside
// itself, is damaged as a whole. Before, such a list put one button at two places and
// corrupted the heap when the bar was deleted.
TEST_F(ToolBarState, RepeatedAndSelfReferencesMakeTheLayoutDamaged)
{
    ASSERT_TRUE(bar->LoadToolBar(kBar));
    CQVTPToolbarButton button(55, -1);
    CQVTPToolbarMenuButton menu(56, NULL, -1), inner(57, NULL, -1), item(58, NULL, -1);
    // Lists are built for one case and emptied again, so that no object is deleted twice.
    auto stored = [&](std::vector<CObject*> top, std::vector<CQVTPToolbarMenuButton*> menuItems,
                      std::vector<CQVTPToolbarMenuButton*> innerItems) {
        for (auto* p : menuItems)
            menu.GetCommands().AddTail(p);
        // Lets inner name menu, which closes the loop menu, inner, menu for the last case.
        for (auto* p : innerItems)
            inner.GetCommands().AddTail(p);
        // An archive writes an object it has already seen as a reference to the first copy. Naming
        // a pointer twice therefore gives exactly the repeated reference under test. Each call
        // uses a new archive, so references do not reach across cases.
        std::vector<BYTE> bytes = Archived([&](CArchive& ar) {
            BasePart(ar);
            ar.WriteCount(top.size());
            for (CObject* p : top)
                ar.WriteObject(p);
            // Text labels, an empty name and the floating length complete the archive, so the list
            // is its only defect.
            ar << (DWORD)0 << CString() << (DWORD)0;
        });
        // RemoveAll drops the pointers without deleting the objects, which are local variables of
        // the test.
        menu.GetCommands().RemoveAll();
        inner.GetCommands().RemoveAll();
        return bytes;
    };
    const struct
    {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"a button named twice", stored({&button, &button}, {}, {})},
        {"a menu button that is its own item", stored({&menu}, {&menu}, {})},
        {"a menu item named twice", stored({&menu}, {&item, &item}, {})},
        {"a menu item that is also a button of the bar", stored({&menu, &item}, {&item}, {})},
        {"a menu button inside its own item", stored({&menu}, {&inner}, {&menu})},
    };
    for (const auto& c : cases)
    {
        bar->RemoveButton(0);
        ASSERT_EQ(bar->GetCount(), 3) << c.name;
        Load(*bar, c.bytes);
        EXPECT_EQ(Ids(*bar), (std::vector<UINT>{100, 0, 101, 102})) << c.name;
    }
    // The same objects each named once read back.
    ASSERT_TRUE(Load(*bar, stored({&menu, &button}, {&item}, {})));
    // Counterpart to the cases above: a menu button with an item is accepted, so it was the
    // repetition that got those lists refused.
    EXPECT_EQ(Ids(*bar), (std::vector<UINT>{56, 55}));
    const CQVTPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, bar->GetButton(0));
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->GetCommands().GetCount(), 1);
    EXPECT_EQ(static_cast<CQVTPToolbarButton*>(pMenu->GetCommands().GetHead())->m_nID, 58u);
}

TEST_F(ToolBarState, StoredItemListsNamingAnItemTwiceAreNotTaken)
{
    VersionedWorkspace workspace(22, 10);
    // These are the settings under which StoredOriginalItemsAreMergedOnLoad does see a merge. If
    // none happens here, the damaged lists are the reason.
    workspace.m_bResourceSmartUpdate = TRUE;
    SetIds(*bar, {1, 2});
    ASSERT_TRUE(bar->SaveState(kProfile));
    std::vector<UINT> reset;
    {
        // Both item lists of the stored state name one button twice.
        CQVTPToolbarButton twice(7, -1);
        CObList list;
        list.AddTail(&twice);
        list.AddTail(&twice);
        // Opened for writing, to replace two values of the state just saved while its button list
        // stays good.
        CQVTPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.Open(_T("Software\\VornaToolbarStateTest\\QVTToolBar-300")));
        ASSERT_TRUE(reg.Write(_T("OrigResetItems"), list));
        ASSERT_TRUE(reg.Write(_T("OriginalItems"), list));
        CObList read;
        // The read fails as a whole and hands back an empty list, so the caller gets no half-read
        // objects to clean up.
        EXPECT_FALSE(reg.ReadObList(_T("OriginalItems"), read, RUNTIME_CLASS(CQVTPToolbarButton)));
        EXPECT_TRUE(read.IsEmpty());
        list.RemoveAll();
    }
    // The resource changed since; a merge with the damaged original items would see it.
    SetIds(*bar, {1, 2, 3});
    // Three outcomes can be told apart: {2, 1} if nothing was loaded, {1, 2} if only the stored
    // buttons were, and {1, 2, 3} if the damaged list was merged too.
    Arrange({2, 1});
    reset.clear();
    // The IDs are copied before the load, for comparison with the reset items found after it.
    for (POSITION pos = bar->GetResetItems().GetHeadPosition(); pos != NULL;)
        reset.push_back(static_cast<CQVTPToolbarButton*>(bar->GetResetItems().GetNext(pos))->m_nID);
    ASSERT_TRUE(bar->LoadState(kProfile));
    EXPECT_FALSE(bar->WereOriginalItemsChanged());
    EXPECT_EQ(Ids(*bar), (std::vector<UINT>{1, 2})); // the stored buttons, 3 not merged in
    // The reset items the bar had are kept.
    std::vector<UINT> resetAfter;
    for (POSITION pos = bar->GetResetItems().GetHeadPosition(); pos != NULL;)
        resetAfter.push_back(static_cast<CQVTPToolbarButton*>(bar->GetResetItems().GetNext(pos))->m_nID);
    EXPECT_EQ(resetAfter, reset);
}

// A stored list of original items with a null entry is not merged, wherever the entry
// stands (one before the last entry once kept the load from ever returning).
TEST_F(ToolBarState, StoredOriginalItemsWithANullEntryAreNotMerged)
{
    VersionedWorkspace workspace(22, 10);
    workspace.m_bResourceSmartUpdate = TRUE;
    struct Case
    {
        const char* name;
        std::vector<UINT> stored; // 0: a null entry
    };
    const Case cases[] = {
        {"null first", {0, 1, 2}},
        {"null between", {1, 0, 2}},
        {"null last", {1, 2, 0}},
        {"two nulls", {0, 0}},
    };
    for (const Case& c : cases)
    {
        // Each case starts over: SaveState writes a sound list of original items again, replacing
        // the damaged one from the case before.
        SetIds(*bar, {1, 2});
        ASSERT_TRUE(bar->SaveState(kProfile)) << c.name;
        {
            std::vector<std::unique_ptr<CQVTPToolbarButton>> buttons;
            CObList list;
            for (UINT id : c.stored)
            {
                // The buttons vector owns the objects and the list only borrows them. For ID 0
                // nothing is created and a null pointer goes into the list.
                if (id != 0)
                    buttons.emplace_back(new CQVTPToolbarButton(id, -1));
                list.AddTail(id != 0 ? buttons.back().get() : nullptr);
            }
            CQVTPRegistry reg(FALSE, FALSE);
            ASSERT_TRUE(reg.Open(_T("Software\\VornaToolbarStateTest\\QVTToolBar-300"))) << c.name;
            ASSERT_TRUE(reg.Write(_T("OriginalItems"), list)) << c.name;
            list.RemoveAll();
        }
        // The resource gained an item since; a merge with the damaged list would add it.
        SetIds(*bar, {1, 2, 3});
        Arrange({2, 1});
        ASSERT_TRUE(bar->LoadState(kProfile)) << c.name;
        EXPECT_FALSE(bar->WereOriginalItemsChanged()) << c.name;
        EXPECT_EQ(Ids(*bar), (std::vector<UINT>{1, 2})) << c.name;
    }
}

TEST_F(ToolBarState, AStoredChevronIsNotTaken)
{
    CQVTPToolbarButton button(55, -1);
    CCustomizeButton chevron(9000, _T("Customize..."));
    const std::vector<BYTE> bytes = Archived([&](CArchive& ar) {
        BasePart(ar);
        ar.WriteCount(2);
        // The chevron stands before the button, to show that the load goes on past it. Unlike a
        // null entry or a foreign object, it does not make the list damaged.
        ar.WriteObject(&chevron);
        ar.WriteObject(&button);
        ar << (DWORD)0 << CString() << (DWORD)0;
    });
    CQVTPToolBar other;
    ASSERT_TRUE(Load(other, bytes));
    EXPECT_EQ(Ids(other), std::vector<UINT>{55});
    // This bar has no chevron of its own, and the stored one must not become its chevron either.
    EXPECT_EQ(other.m_pCustomizeBtn, nullptr);
}

TEST_F(ToolBarState, AnErrorAfterTheListKeepsTheButtons)
{
    SetIds(*bar, {100, 101});
    bar->EnableTextLabels(TRUE);
    bar->SetWindowText(_T("Standard"));
    std::vector<BYTE> bytes = Stored(*bar);
    // Removes the floating length and six bytes of the name. At two bytes a character, "Standard"
    // ends after "Stand".
    bytes.resize(bytes.size() - 4 - 6); // cut inside the name
    CQVTPToolBar other;
    ASSERT_TRUE(other.CreateToolBar(&parent, WS_CHILD | CBRS_TOP, 302));
    other.SetWindowText(_T("Mine"));
    Load(other, bytes);
    // Buttons and text labels come before the name in the archive, so they are already in place
    // when the data ends. The name was never read completely, so the bar keeps its own.
    EXPECT_EQ(Ids(other), (std::vector<UINT>{100, 101}));
    EXPECT_TRUE(other.AreTextLabels());
    CString strName;
    other.GetWindowText(strName);
    EXPECT_EQ(strName, CString(_T("Mine")));
    other.DestroyWindow();
}

TEST_F(ToolBarState, BannedCommandsLeaveTheLoadedLayout)
{
    SetIds(*bar, {100, 101, 100});
    const std::vector<BYTE> bytes = Stored(*bar);
    // Banned only after storing, so the archive still holds both buttons with ID 100 and it is the
    // load that has to remove one.
    CQVTPToolBar::Statics().NonPermittedCommands.AddTail(100);
    CQVTPToolBar other;
    ASSERT_TRUE(Load(other, bytes));
    EXPECT_EQ(Ids(other), (std::vector<UINT>{101, 100})); // the first occurrence only
}

TEST_F(ToolBarState, SettingsStoreRoundTrip)
{
    SetIds(*bar, {100, 0, 101});
    bar->SetWindowText(_T("Standard"));
    EXPECT_TRUE(bar->SaveState(kProfile));
    CQVTPRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(_T("Software\\VornaToolbarStateTest\\QVTToolBar-300")));
    CString strName;
    EXPECT_TRUE(reg.ReadString(_T("Name"), strName));
    EXPECT_EQ(strName, CString(_T("Standard")));
    EXPECT_TRUE(reg.ValueExists(_T("OrigResetItems")));

    // Empties the bar, so the buttons found after LoadState can only have come from the store.
    bar->RemoveAllButtons();
    EXPECT_TRUE(bar->LoadState(kProfile));
    EXPECT_EQ(Ids(*bar), (std::vector<UINT>{100, 0, 101}));
    // With an index the key name gets it in hexadecimal; a missing key loads nothing.
    EXPECT_FALSE(bar->LoadState(kProfile, 26));
    EXPECT_TRUE(bar->SaveState(kProfile, 26));
    // The bar's ID 300 in decimal is followed directly by the index: 26 is 1a in hexadecimal,
    // which gives 3001a.
    EXPECT_TRUE(KeyExists(L"Software\\VornaToolbarStateTest\\QVTToolBar-3001a"));
    EXPECT_TRUE(bar->RemoveStateFromRegistry(kProfile, 26));
    EXPECT_FALSE(KeyExists(L"Software\\VornaToolbarStateTest\\QVTToolBar-3001a"));
}

TEST_F(ToolBarState, ABasePartThatDoesNotReadBackRestoresTheResource)
{
    ASSERT_TRUE(bar->LoadToolBar(kBar));
    {
        CQVTPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(_T("Software\\VornaToolbarStateTest\\QVTToolBar-300")));
        const BYTE shortValue[] = {0, 0x20};
        // Two bytes where the base part alone takes eight, so the load fails before it reaches any
        // button list.
        ASSERT_TRUE(reg.WriteBinary(_T("Buttons"), shortValue, sizeof(shortValue)));
    }
    bar->RemoveButton(0);
    bar->LoadState(kProfile);
    EXPECT_EQ(Ids(*bar), (std::vector<UINT>{100, 0, 101, 102}));
}

TEST_F(ToolBarState, MergingAChangedResource)
{
    struct Case
    {
        const char* name;
        // The resource list becomes the bar's current original items, stored is what they were
        // when the state was saved, and bar is the user's layout. The merge compares the first two
        // and changes the third. In the removal case 3 is stored but no longer in the resource, so
        // {3, 1, 2, 3} loses its first 3 and becomes {1, 2, 3}.
        std::vector<UINT> resource, stored, bar;
        BOOL bChanged;
        std::vector<UINT> after;
    } cases[] = {
        {"unchanged", {1, 2}, {1, 2}, {2, 1}, FALSE, {2, 1}},
        {"an item added at the end", {1, 0, 2, 3}, {1, 0, 2}, {1, 0, 2}, TRUE, {1, 0, 2, 3}},
        {"an item added in front", {5, 1}, {1}, {1}, TRUE, {5, 1}},
        {"items added past the end are clamped", {1, 2, 3, 4}, {1}, {1}, TRUE, {1, 2, 3, 4}},
        {"an item removed: its first button goes", {1, 2}, {1, 2, 3}, {3, 1, 2, 3}, TRUE, {1, 2, 3}},
        {"reordered: marked, nothing moves", {2, 1}, {1, 2}, {1, 2}, TRUE, {1, 2}},
    };
    for (const Case& c : cases)
    {
        // SetIds has to come first because it sets buttons and original items alike; Arrange then
        // changes the buttons only.
        SetIds(*bar, c.resource);
        Arrange(c.bar);
        CObList stored;
        for (UINT id : c.stored)
            stored.AddTail(new CQVTPToolbarButton(id, -1));
        EXPECT_EQ(bar->MergeOriginalItems(stored), c.bChanged) << c.name;
        EXPECT_EQ(bar->WereOriginalItemsChanged(), c.bChanged) << c.name;
        EXPECT_EQ(Ids(*bar), c.after) << c.name;
        // The merge leaves the stored items with the caller, so they are deleted here.
        while (!stored.IsEmpty())
            delete stored.RemoveHead();
    }
}

TEST_F(ToolBarState, StoredOriginalItemsAreMergedOnLoad)
{
    VersionedWorkspace workspace(22, 10);
    workspace.m_bResourceSmartUpdate = TRUE;
    SetIds(*bar, {1, 2});
    // Saves {1, 2} both as the buttons and as the original items, the basis for the later
    // comparison.
    ASSERT_TRUE(bar->SaveState(kProfile));
    // The resource gained an item since.
    SetIds(*bar, {1, 2, 3});
    Arrange({2, 1});
    ASSERT_TRUE(bar->LoadState(kProfile));
    EXPECT_TRUE(bar->WereOriginalItemsChanged());
    // The load first brings back {1, 2} in place of {2, 1}. Then 3, which is in the current
    // original items but not in the stored ones, is added at its place at the end.
    EXPECT_EQ(Ids(*bar), (std::vector<UINT>{1, 2, 3}));
}

TEST_F(ToolBarState, LargeIconsParameterIsReadButNotApplied)
{
    CQVTPRegistry reg(FALSE, FALSE);
    // This setting has a key of its own beside those of the single bars, since it applies to all
    // toolbars.
    ASSERT_TRUE(reg.CreateKey(_T("Software\\VornaToolbarStateTest\\QVTToolbarParameters")));
    ASSERT_TRUE(reg.WriteInt(_T("LargeIcons"), 1));
    EXPECT_TRUE(CQVTPToolBar::LoadLargeIconsParameter(kProfile));
    EXPECT_TRUE(CQVTPToolBar::IsLargeIcons());
    // The flag is set, yet the current button size stays at 23 x 22.
    EXPECT_EQ(CQVTPToolBar::Statics().CurButtonSize, CSize(23, 22));
    EXPECT_FALSE(CQVTPToolBar::LoadLargeIconsParameter(_T("Software\\VornaToolbarStateTest\\None\\")));
}

TEST_F(ToolBarState, ReplacingOriginalItemsTakesTheObjects)
{
    SetIds(*bar, {1, 2});
    CObList items;
    items.AddTail(new CQVTPToolbarButton(9, -1));
    bar->ReplaceOriginalItems(items);
    // The pointers moved to the bar, so the caller must not delete them. This differs from
    // MergeOriginalItems, which leaves its list to the caller.
    EXPECT_TRUE(items.IsEmpty());
    ASSERT_EQ(bar->GetOriginalItems().GetCount(), 1);
    EXPECT_EQ(static_cast<CQVTPToolbarButton*>(bar->GetOriginalItems().GetHead())->m_nID, 9u);
}
