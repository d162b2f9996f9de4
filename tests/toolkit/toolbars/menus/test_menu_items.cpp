// Menu items: tear-off ids in item texts, the menu button's HMENU round trip and archive,
// and the popup menu bar's import and export.
#include "QVTPGlobalData.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPTearOffRegistry.h"
#include "QVTPToolbarMenuButton.h"

#include <afxframe.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// This character stands on both sides of a tear-off id in front of an item's text: mark, "42",
// mark, "Tools".
const TCHAR kMark = 1;

CString ItemText(HMENU hMenu, int iPos)
{
    // The buffer starts as zeros, so an item that cannot be read gives an empty text. Longer texts
    // are cut at 255 characters.
    TCHAR sz[256] = {0};
    ::GetMenuString(hMenu, iPos, sz, 256, MF_BYPOSITION);
    return sz;
}

// Gives NULL for a position past the end. The cast relies on the command list holding menu buttons
// only, separators included.
CQVTPToolbarMenuButton* Item(const CQVTPToolbarMenuButton& button, int i)
{
    POSITION pos = button.GetCommands().FindIndex(i);
    return pos != NULL ? static_cast<CQVTPToolbarMenuButton*>(button.GetCommands().GetAt(pos)) : NULL;
}

// File: Open (default), separator, Recent (sub-menu: One, Two radio-checked), Save
// disabled, Exit checked in a new column.
HMENU MakeFileMenu()
{
    // The sub-menu becomes part of hMenu below, so the caller has one handle to destroy. The tests
    // rely on the positions: Open 0, separator 1, Recent 2, Save 3, Exit 4.
    HMENU hRecent = ::CreatePopupMenu();
    ::AppendMenu(hRecent, MF_STRING, 201, _T("One"));
    ::AppendMenu(hRecent, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, 202, _T("Two"));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, 101, _T("&Open\tCtrl+O"));
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hRecent, _T("&Recent"));
    ::AppendMenu(hMenu, MF_STRING | MF_GRAYED, 102, _T("&Save"));
    ::AppendMenu(hMenu, MF_STRING | MF_CHECKED | MF_MENUBREAK, 103, _T("E&xit"));
    ::SetMenuDefaultItem(hMenu, 101, FALSE);
    return hMenu;
}
} // namespace

// ---- tear-off ids -----------------------------------------------------------------------------

TEST(TearOffIds, MarkedTextsParse)
{
    // Each case gives the text, the id expected from it and what must be left of the text. Without
    // a complete pair of marks the id is 0 and the text stays whole.
    struct Case
    {
        CString text;
        UINT id;
        CString rest;
    } cases[] = {
        {CString(kMark) + _T("42") + CString(kMark) + _T("Tools"), 42, _T("Tools")},
        {_T("Tools"), 0, _T("Tools")},
        {_T(""), 0, _T("")},
        {CString(kMark) + _T("42Tools"), 0, CString(kMark) + _T("42Tools")}, // no closing mark
    };
    for (const Case& c : cases)
    {
        // ParseMarkedText cuts the marks out of its argument, so it gets a copy.
        CString text = c.text;
        EXPECT_EQ(c.id, CQVTPTearOffRegistry::ParseMarkedText(text)) << (LPCTSTR)c.rest;
        EXPECT_EQ(c.rest, text);
    }
    CString built = _T("View");
    // The way back: 7 and "View" become mark, "7", mark, "View".
    CQVTPTearOffRegistry::BuildMarkedText(7, built);
    EXPECT_EQ(CString(kMark) + _T("7") + CString(kMark) + _T("View"), built);
}

TEST(TearOffIds, PreparingTwiceTakesEachIdOnceAndStopsWhenIdsRunOut)
{
    // Two ids, 500 and 501, for the three sub-menus below, so that the third finds none. The
    // constructor also makes this registry the global one, which menu buttons use.
    CQVTPTearOffRegistry registry(500, 501);
    ASSERT_EQ(&registry, g_pQVTPTearOffRegistry);
    HMENU hMenu = ::CreatePopupMenu();
    const TCHAR* names[] = {_T("A"), _T("B"), _T("C")};
    // MF_MENUBARBREAK is how a sub-menu in an HMENU says that it can be torn off; the round-trip
    // test below finds the same flag on export.
    for (const TCHAR* name : names)
        ::AppendMenu(hMenu, MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)::CreatePopupMenu(), name);

    registry.PrepareMenu(hMenu);
    // The second pass must recognize the marks already in the texts. Otherwise it would put a
    // second mark before "A" or raise the use counts to 2.
    registry.PrepareMenu(hMenu);
    EXPECT_EQ(CString(kMark) + _T("500") + CString(kMark) + _T("A"), ItemText(hMenu, 0));
    EXPECT_EQ(CString(kMark) + _T("501") + CString(kMark) + _T("B"), ItemText(hMenu, 1));
    EXPECT_EQ(_T("C"), ItemText(hMenu, 2)); // the ids ran out
    EXPECT_EQ(1, registry.GetUseCount(500));
    EXPECT_EQ(1, registry.GetUseCount(501));
    // 0 means that no id is free, so 0 can't serve as an id itself.
    EXPECT_EQ(0u, registry.GetFreeId());

    // The ids are taken from the marked texts and each is counted down once, which makes 500 the
    // first free id again.
    registry.ReleaseMenu(hMenu);
    EXPECT_EQ(0, registry.GetUseCount(500));
    EXPECT_EQ(500u, registry.GetFreeId());
    registry.SetUsed(500, FALSE);
    registry.SetUsed(500, FALSE); // never below 0
    EXPECT_EQ(0, registry.GetUseCount(500));
    registry.SetUsed(999, TRUE); // outside the range: ignored
    // -1 tells an id outside the range from one that is merely unused, which gives 0.
    EXPECT_EQ(-1, registry.GetUseCount(999));

    // Releasing without a menu frees every id of the range.
    registry.SetUsed(500, TRUE);
    // 500 now stands at 2. The 0 after the release shows that the counts are cleared and not just
    // lowered by one.
    registry.SetUsed(500, TRUE);
    registry.SetUsed(501, TRUE);
    registry.ReleaseMenu(NULL);
    EXPECT_EQ(0, registry.GetUseCount(500));
    EXPECT_EQ(0, registry.GetUseCount(501));
    ::DestroyMenu(hMenu);
}

// ---- the menu button and HMENUs -------------------------------------------------------------------

TEST(MenuButton, CreateFromMenuReadsEveryItemState)
{
    HMENU hMenu = MakeFileMenu();
    // The menu is destroyed before the checks, so they can pass only on what the button has
    // copied.
    CQVTPToolbarMenuButton button(0, hMenu, -1, _T("&File"));
    ::DestroyMenu(hMenu);
    ASSERT_EQ(5, button.GetCommands().GetCount());
    EXPECT_EQ(101u, Item(button, 0)->m_nID);
    EXPECT_TRUE(Item(button, 0)->IsDefault());
    EXPECT_EQ(_T("&Open\tCtrl+O"), Item(button, 0)->m_strText);
    // A separator has id 0 and an item with a sub-menu has id -1, so neither can be found by a
    // command id.
    EXPECT_EQ(0u, Item(button, 1)->m_nID);
    EXPECT_EQ((UINT)-1, Item(button, 2)->m_nID);
    ASSERT_EQ(2, Item(button, 2)->GetCommands().GetCount());
    EXPECT_TRUE(Item(*Item(button, 2), 1)->IsRadio());
    EXPECT_TRUE(Item(*Item(button, 2), 1)->m_nStyle & CQVTPToolbarButton::StyleChecked);
    EXPECT_TRUE(Item(button, 3)->m_nStyle & CQVTPToolbarButton::StyleDisabled);
    EXPECT_TRUE(Item(button, 4)->m_nStyle & CQVTPToolbarMenuButton::StyleBreak);
    EXPECT_TRUE(Item(button, 4)->m_nStyle & CQVTPToolbarButton::StyleChecked);
    // Exit has a plain check mark; only MFT_RADIOCHECK makes an item a radio item.
    EXPECT_FALSE(Item(button, 4)->IsRadio());
}

TEST(MenuButton, RoundTripKeepsSeparatorsSubMenusDefaultsStatesAndTearOffMarks)
{
    // The registry must exist before SetTearOff, which counts the use of id 605 in it.
    CQVTPTearOffRegistry registry(600, 610);
    HMENU hMenu = MakeFileMenu();
    CQVTPToolbarMenuButton button(0, hMenu, -1, _T("&File"));
    ::DestroyMenu(hMenu);
    Item(button, 2)->SetTearOff(605);
    EXPECT_EQ(1, registry.GetUseCount(605));

    // CreateMenu builds a new menu that belongs to the caller, sub-menus included.
    HMENU hOut = button.CreateMenu();
    ASSERT_TRUE(::IsMenu(hOut));
    ASSERT_EQ(5, ::GetMenuItemCount(hOut));
    // FALSE asks for the id and not the position; GMDI_USEDISABLED lets a disabled default item be
    // found too.
    EXPECT_EQ(101u, ::GetMenuDefaultItem(hOut, FALSE, GMDI_USEDISABLED));
    EXPECT_TRUE(::GetMenuState(hOut, 1, MF_BYPOSITION) & MF_SEPARATOR);
    // The two break flags have different jobs here: MF_MENUBARBREAK marks a sub-menu that can be
    // torn off, MF_MENUBREAK on Exit below starts a new column.
    EXPECT_TRUE(::GetMenuState(hOut, 2, MF_BYPOSITION) & MF_MENUBARBREAK);
    EXPECT_EQ(CString(kMark) + _T("605") + CString(kMark) + _T("&Recent"), ItemText(hOut, 2));
    EXPECT_TRUE(::GetMenuState(hOut, 3, MF_BYPOSITION) & MF_DISABLED);
    EXPECT_TRUE(::GetMenuState(hOut, 4, MF_BYPOSITION) & MF_MENUBREAK);
    // The radio mark is part of the item's type, so it is read with GetMenuItemInfo. The first
    // member has to hold the structure's size; the others start as 0.
    MENUITEMINFO mii = {sizeof(MENUITEMINFO)};
    mii.fMask = MIIM_FTYPE | MIIM_STATE;
    ::GetMenuItemInfo(::GetSubMenu(hOut, 2), 1, TRUE, &mii);
    EXPECT_TRUE(mii.fType & MFT_RADIOCHECK);
    EXPECT_TRUE(mii.fState & MFS_CHECKED);

    // Reading the exported menu takes the mark out of the text again and turns it into the bar id,
    // so the text is back to "&Recent" and the use count of 605 rises from 1 to 2.
    CQVTPToolbarMenuButton again(0, hOut, -1, _T("&File"));
    ::DestroyMenu(hOut);
    EXPECT_TRUE(again.CompareWith(button));
    EXPECT_EQ(605u, Item(again, 2)->GetTearOffBarID());
    EXPECT_EQ(_T("&Recent"), Item(again, 2)->m_strText);
    EXPECT_EQ(2, registry.GetUseCount(605)); // held by both buttons
    EXPECT_TRUE(Item(again, 0)->IsDefault());
    EXPECT_TRUE(Item(*Item(again, 2), 1)->IsRadio());
    EXPECT_TRUE(Item(again, 4)->m_nStyle & CQVTPToolbarMenuButton::StyleBreak);
}

TEST(MenuButton, CommandWithoutItemsHasNoMenuUnlessItOpensWithoutItems)
{
    // Both buttons have id 300 and no items. With m_bAlwaysShowMenu set, the result is a real menu
    // with 0 items where the plain command gives NULL.
    class OpensEmpty : public CQVTPToolbarMenuButton
    {
    public:
        OpensEmpty() { m_nID = 300; }
    };
    CQVTPToolbarMenuButton command(300, NULL, -1, _T("Run"));
    EXPECT_EQ(NULL, command.CreateMenu());
    OpensEmpty empty;
    empty.m_bAlwaysShowMenu = TRUE;
    HMENU hMenu = empty.CreateMenu();
    ASSERT_TRUE(::IsMenu(hMenu));
    EXPECT_EQ(0, ::GetMenuItemCount(hMenu));
    ::DestroyMenu(hMenu);
}

TEST(MenuButton, PaletteRowsBelowOneBecomeOne)
{
    CQVTPToolbarMenuButton button;
    // The setter itself raises the value, so 0 and -3 are both read back as 1, while 4 passes
    // unchanged.
    button.SetMenuPaletteMode(TRUE, 0);
    EXPECT_EQ(1, button.GetPaletteRows());
    button.SetMenuPaletteMode(TRUE, -3);
    EXPECT_EQ(1, button.GetPaletteRows());
    button.SetMenuPaletteMode(TRUE, 4);
    EXPECT_EQ(4, button.GetPaletteRows());
}

namespace
{
// Stores the button through the class library's archive and reads it back.
std::unique_ptr<CQVTPToolbarMenuButton> ArchiveRoundTrip(const CQVTPToolbarMenuButton& button, BOOL* pThrew = NULL)
{
    CMemFile file;
    {
        // Storing stands outside the try block, so only a failure while loading is reported
        // through pThrew; one while storing would leave the function.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(const_cast<CQVTPToolbarMenuButton*>(&button));
        // Close writes the archive's buffer to the file. Without it the load below could find the
        // data incomplete.
        ar.Close();
    }
    file.SeekToBegin();
    std::unique_ptr<CQVTPToolbarMenuButton> result;
    try
    {
        CArchive ar(&file, CArchive::load);
        // ReadObject throws when the stored object is not of this class or one derived from it,
        // which is what allows the cast.
        result.reset(static_cast<CQVTPToolbarMenuButton*>(ar.ReadObject(RUNTIME_CLASS(CQVTPToolbarMenuButton))));
        ar.Close();
    }
    catch (CException* e)
    {
        // MFC throws pointers, and the handler has to free them through Delete.
        e->Delete();
        if (pThrew != NULL)
            *pThrew = TRUE;
    }
    return result;
}
} // namespace

TEST(MenuButton, ArchiveKeepsItemsAndCarriesPaletteFieldsWhileTheHashWorks)
{
    HMENU hMenu = MakeFileMenu();
    CQVTPToolbarMenuButton button(0, hMenu, -1, _T("&File"));
    ::DestroyMenu(hMenu);
    button.SetMenuPaletteMode(TRUE, 3);

    // Without a workspace the palette fields are not stored.
    std::unique_ptr<CQVTPToolbarMenuButton> plain = ArchiveRoundTrip(button);
    ASSERT_TRUE(plain != NULL);
    EXPECT_TRUE(plain->CompareWith(button));
    // The reader falls back to the defaults, palette mode off and 1 row, although the stored
    // button had 3.
    EXPECT_FALSE(plain->IsMenuPaletteMode());
    EXPECT_EQ(1, plain->GetPaletteRows());

    // The flag is raised by hand here in place of the hash. It has to cover storing and loading
    // alike, since it decides whether the palette fields are in the stream, and it goes down
    // before the checks so that later archives are plain again.
    CQVTPToolbarButton::MenuHashBusy = TRUE;
    std::unique_ptr<CQVTPToolbarMenuButton> full = ArchiveRoundTrip(button);
    CQVTPToolbarButton::MenuHashBusy = FALSE;
    ASSERT_TRUE(full != NULL);
    EXPECT_TRUE(full->CompareWith(button));
    EXPECT_TRUE(full->IsMenuPaletteMode());
    EXPECT_EQ(3, full->GetPaletteRows());
}

TEST(MenuButton, StoredItemListsNestedTooDeepAreRefused)
{
    // A chain of sub-menus deeper than any real menu; stored data is outside input.
    auto makeChain = [](int nDepth) {
        CQVTPToolbarMenuButton* pRoot = new CQVTPToolbarMenuButton;
        pRoot->m_nID = (UINT)-1;
        CQVTPToolbarMenuButton* pLevel = pRoot;
        for (int i = 0; i < nDepth; i++)
        {
            CQVTPToolbarMenuButton* pChild = new CQVTPToolbarMenuButton;
            pChild->m_nID = (UINT)-1;
            pLevel->GetCommands().AddTail(pChild);
            pLevel = pChild;
        }
        return std::unique_ptr<CQVTPToolbarMenuButton>(pRoot);
    };
    BOOL bThrew = FALSE;
    // Five levels past the limit must throw on loading, and the part already read must not come
    // out as a result.
    std::unique_ptr<CQVTPToolbarMenuButton> deep = makeChain(CQVTPToolbarMenuButton::MaxArchiveDepth + 5);
    EXPECT_EQ(NULL, ArchiveRoundTrip(*deep, &bThrew).get());
    EXPECT_TRUE(bThrew);

    bThrew = FALSE;
    // Two levels below the limit must pass. The exact border is not tested: the test leaves the
    // depths between -2 and +5 open.
    std::unique_ptr<CQVTPToolbarMenuButton> fine = makeChain(CQVTPToolbarMenuButton::MaxArchiveDepth - 2);
    std::unique_ptr<CQVTPToolbarMenuButton> read = ArchiveRoundTrip(*fine, &bThrew);
    EXPECT_FALSE(bThrew);
    ASSERT_TRUE(read != NULL);
    EXPECT_TRUE(read->CompareWith(*fine));
}

// ---- the popup menu bar ----------------------------------------------------------------------------

namespace
{
// The bar is a member while the frame is on the heap and deletes itself with its window. The bar's
// window is destroyed first, as it is a child of the frame.
class MenuBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(NULL, _T("Menu bar"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        ASSERT_TRUE(bar.CreateToolBar(frame, 0x40402808 | 0x30, 1));
    }
    void TearDown() override
    {
        bar.DestroyWindow();
        frame->DestroyWindow();
        // The command usage and the basic commands are static and would reach the next test; the
        // last test here also changes the usage options to 10 and 20.
        CQVTPToolBar::Statics().Reset();
        CCmdUsageCount::SetOptions(0, 5);
    }
    CFrameWnd* frame = NULL;
    CQVTPPopupMenuBar bar;
};
} // namespace

TEST_F(MenuBarTest, SeparatorsStandNeitherFirstNorLastNorTwice)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_STRING, 101, _T("A"));
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_STRING, 102, _T("B"));
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ASSERT_TRUE(bar.ImportFromMenu(hMenu, TRUE));
    ::DestroyMenu(hMenu);
    // Six rows become three: the first and last separators go, and the two between A and B become
    // one.
    ASSERT_EQ(3, bar.GetCount());
    EXPECT_EQ(101u, bar.GetButton(0)->m_nID);
    EXPECT_TRUE(bar.GetButton(1)->m_nStyle & CQVTPToolbarButton::StyleSeparator);
    EXPECT_EQ(102u, bar.GetButton(2)->m_nID);
    EXPECT_FALSE(bar.ImportFromMenu(NULL, TRUE));
}

TEST_F(MenuBarTest, ImportThenExportKeepsTheMenu)
{
    HMENU hMenu = MakeFileMenu();
    ASSERT_TRUE(bar.ImportFromMenu(hMenu, TRUE));
    ::DestroyMenu(hMenu);
    ASSERT_EQ(5, bar.GetCount());
    // The bar keeps the default item as an id, from which the export below sets it again.
    EXPECT_EQ(101u, bar.GetDefaultMenuId());
    // Only an item with a sub-menu has to be a menu button, so the bar's buttons can't be cast
    // without a check.
    EXPECT_TRUE(bar.GetButton(2)->IsKindOf(RUNTIME_CLASS(CQVTPToolbarMenuButton)));
    EXPECT_EQ((UINT)-1, bar.GetButton(2)->m_nID);

    // The new menu belongs to the caller. It has to match the imported one by position, since
    // separators have no id of their own.
    HMENU hOut = bar.ExportToMenu();
    ASSERT_EQ(5, ::GetMenuItemCount(hOut));
    EXPECT_EQ(101u, ::GetMenuDefaultItem(hOut, FALSE, GMDI_USEDISABLED));
    EXPECT_TRUE(::GetMenuState(hOut, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(2, ::GetMenuItemCount(::GetSubMenu(hOut, 2)));
    EXPECT_TRUE(::GetMenuState(hOut, 3, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(hOut, 4, MF_BYPOSITION) & MF_MENUBREAK);
    EXPECT_TRUE(::GetMenuState(hOut, 4, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_EQ(_T("&Open\tCtrl+O"), ItemText(hOut, 0));
    ::DestroyMenu(hOut);
}

TEST_F(MenuBarTest, ColumnBreakPutsColumnsOnePixelApart)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, 101, _T("Short"));
    ::AppendMenu(hMenu, MF_STRING, 102, _T("A rather longer item"));
    ::AppendMenu(hMenu, MF_STRING | MF_MENUBREAK, 103, _T("Other column"));
    ASSERT_TRUE(bar.ImportFromMenu(hMenu, TRUE));
    ::DestroyMenu(hMenu);
    // CalcMenuSize also fills the column list, which is read next; here it gets one entry for each
    // of the two columns.
    const CSize size = bar.CalcMenuSize();
    ASSERT_EQ(2, bar.GetColumns().GetSize());
    // Each column is its widest row; the first column's right edge + 1 starts the second.
    CWindowDC dc(NULL);
    // CalcButtonSize measures text with the font selected in the DC, so it has to be the menu's
    // regular font for the widths to agree. The old font goes back before the DC is released.
    CFont* pOld = dc.SelectObject(&qvtpGlobalData.FontRegular);
    // The image size plus 2 each way is the least size handed to the buttons, but the height is
    // then replaced by the row height.
    CSize sizeDefault = CQVTPToolBar::GetMenuImageSize() + CSize(2, 2);
    sizeDefault.cy = bar.GetRowHeight();
    // Button 1 has the longer text, so it alone gives the width of the first column; button 2 is
    // alone in the second.
    const int w1 = bar.GetButton(1)->CalcButtonSize(&dc, sizeDefault, TRUE).cx;
    const int w2 = bar.GetButton(2)->CalcButtonSize(&dc, sizeDefault, TRUE).cx;
    dc.SelectObject(pOld);
    EXPECT_EQ(w1 + 1, bar.GetColumns()[0]);
    // With w1 = 120 and w2 = 80, the first column ends at 121 and the menu is 120 + 1 + 80 + 2 =
    // 203 wide. The height follows the longer column, two rows and 2 pixels.
    EXPECT_EQ(w1 + 1 + w2 + 2, size.cx);
    EXPECT_EQ(2 * bar.GetRowHeight() + 2, size.cy);

    // The buttons get their places only now, from the window's size and the columns found above.
    bar.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.ArrangeButtons();
    EXPECT_EQ(0, bar.GetButton(0)->Rect().left);
    // One pixel past the column's entry of w1 + 1: with w1 = 120 the second column begins at 122.
    EXPECT_EQ(w1 + 2, bar.GetButton(2)->Rect().left);
    EXPECT_EQ(bar.GetButton(0)->Rect().top, bar.GetButton(2)->Rect().top);
}

TEST_F(MenuBarTest, RarelyUsedCommandsHideAndKeepTheirMnemonics)
{
    // Enough data from 10 uses on; a command is frequent above 20 percent.
    CCmdUsageCount::SetOptions(10, 20);
    // 9999 is not in the menu, so none of its items is protected as a basic command.
    CQVTPToolBar::AddBasicCommand(9999); // hiding needs a list of basic commands
    // Ten uses just reach the needed amount. All are of 101, which gives it 100 percent and leaves
    // 102 at 0, below the 20.
    for (int i = 0; i < 10; i++)
        CQVTPToolBar::AddCommandUsage(101);
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, 101, _T("&Often"));
    ::AppendMenu(hMenu, MF_STRING, 102, _T("&Rarely"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)::CreatePopupMenu(), _T("&Sub"));
    ASSERT_TRUE(bar.ImportFromMenu(hMenu, FALSE));
    ASSERT_EQ(2, bar.GetCount());
    EXPECT_EQ(101u, bar.GetButton(0)->m_nID);
    EXPECT_EQ((UINT)-1, bar.GetButton(1)->m_nID); // sub-menus are never hidden
    EXPECT_FALSE(bar.AreAllCommandsShown());
    // A hidden command can still be found by its letter, without regard to the rows on the bar.
    // "Often" is shown, so its letter gives 0 here.
    EXPECT_EQ(102u, bar.GetHiddenMnemonicCommand(_T('R')));
    EXPECT_EQ(0u, bar.GetHiddenMnemonicCommand(_T('O')));

    // The import replaces the buttons of the one before: 3 are on the bar now and not 2 + 3.
    ASSERT_TRUE(bar.ImportFromMenu(hMenu, TRUE)); // show all
    EXPECT_EQ(3, bar.GetCount());
    EXPECT_TRUE(bar.AreAllCommandsShown());
    ::DestroyMenu(hMenu);
}
