// The recent-file list: order, limits, display names, the profile and the File menu.
#include <afxadv.h>

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <vector>

namespace
{
// Checks how a recent-file list orders, limits, shortens, stores and displays its entries, both on
// a bare CRecentFileList and through the application object that owns one. Tests that touch the
// profile build a RecentApp under a name of their own, so their registry sections stay apart, and
// its destructor removes what they wrote. Its OpenDocumentFile stands in for real opening and
// records the names it is asked for. Entries, Items and UpdatePopup turn a list or a menu into
// values that can be compared whole, empty slots and separators included.
class RecentApp : public CWinApp
{
public:
    // SetRegistryKey moves the profile from an INI file to the registry, which GetAppRegistryKey
    // in the destructor relies on.
    explicit RecentApp(LPCTSTR name) : CWinApp(name) { SetRegistryKey(_T("VornaRecentFileTests")); }
    ~RecentApp() override
    {
        // The body runs before the CWinApp destructor, while the registry key and application
        // names are still there to find the key. The caller owns the returned handle and has to
        // close it.
        HKEY hKey = GetAppRegistryKey();
        if (hKey != NULL)
        {
            ::SHDeleteKey(hKey, _T("Recent File List"));
            ::SHDeleteKey(hKey, _T("Settings"));
            ::RegCloseKey(hKey);
        }
    }
    std::vector<CString> opened;
    // The result only says whether opening worked: the non-null pointer is the application itself
    // under another type and must not be used as a document.
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override
    {
        // Recorded before the outcome is decided, so failed attempts appear in opened too.
        opened.push_back(lpszFileName);
        // Any file whose name says "missing" fails to open.
        return CString(lpszFileName).Find(_T("missing")) >= 0 ? NULL : reinterpret_cast<CDocument*>(this);
    }
};

// GetSize is the number of slots, not of files, so unused slots come back as empty strings and
// expected lists must be padded to the full size.
std::vector<CString> Entries(CRecentFileList& list)
{
    std::vector<CString> entries;
    for (int i = 0; i < list.GetSize(); i++)
        entries.push_back(list[i]);
    return entries;
}

// Texts and ids of a menu's items, "-" for a separator.
std::vector<std::pair<CString, UINT>> Items(CMenu& menu)
{
    std::vector<std::pair<CString, UINT>> items;
    for (int i = 0; i < (int)menu.GetMenuItemCount(); i++)
    {
        CString text;
        menu.GetMenuString(i, text, MF_BYPOSITION);
        // A separator has neither text nor a command, so it comes out as "-" with id 0.
        items.emplace_back(text.IsEmpty() ? CString(_T("-")) : text, menu.GetMenuItemID(i));
    }
    return items;
}

// Runs the update of every item of the popup the way a frame does on WM_INITMENUPOPUP.
void UpdatePopup(CMenu& menu, CCmdTarget* pTarget)
{
    CCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndexMax = menu.GetMenuItemCount();
    // Index and limit are read afresh on each pass because an update handler may insert or delete
    // items and adjust both in state. A local copy of the count would miss items or run past the
    // end.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        state.m_nID = menu.GetMenuItemID(state.m_nIndex);
        // Separators have id 0 and no command to update.
        if (state.m_nID == 0)
            continue;
        // FALSE keeps items without a handler enabled; TRUE would gray them.
        state.DoUpdate(pTarget, FALSE);
    }
}
}

TEST(RecentFiles, NewestFirstRepeatsMoveUpOldestDrops)
{
    RecentApp app(_T("Order"));
    // Three slots, so the fourth distinct file has to push one out.
    CRecentFileList list(ID_FILE_MRU_FILE1, _T("Recent File List"), _T("File%d"), 3);
    list.Add(_T("c:\\a.dat"));
    list.Add(_T("c:\\b.dat"));
    list.Add(_T("c:\\c.dat"));
    EXPECT_EQ((std::vector<CString>{_T("c:\\c.dat"), _T("c:\\b.dat"), _T("c:\\a.dat")}), Entries(list));
    // The same file in other letters moves up and takes the new spelling; the entry it
    // merged with (in the middle, where nothing would drop) leaves, the oldest stays.
    list.Add(_T("C:\\B.DAT"));
    EXPECT_EQ((std::vector<CString>{_T("C:\\B.DAT"), _T("c:\\c.dat"), _T("c:\\a.dat")}), Entries(list));
    list.Add(_T("c:\\d.dat"));
    EXPECT_EQ((std::vector<CString>{_T("c:\\d.dat"), _T("C:\\B.DAT"), _T("c:\\c.dat")}), Entries(list));
    list.Remove(1);
    // Removing slot 1 moves the later entry up and leaves the free slot at the end.
    EXPECT_EQ((std::vector<CString>{_T("c:\\d.dat"), _T("c:\\c.dat"), _T("")}), Entries(list));
    // An empty name is ignored; otherwise it would take slot 0 and push d.dat down.
    list.Add(_T(""));
    EXPECT_EQ(_T("c:\\d.dat"), list[0]);
    EXPECT_THROW(list[3], CInvalidArgException*);
}

TEST(RecentFiles, SizeIsBetweenOneAndSixteen)
{
    RecentApp app(_T("Size"));
    // Out-of-range sizes are clamped rather than refused: 40 becomes 16, and 0 becomes 1.
    EXPECT_EQ(16, CRecentFileList(ID_FILE_MRU_FILE1, _T("s"), _T("File%d"), 40).GetSize());
    EXPECT_EQ(1, CRecentFileList(ID_FILE_MRU_FILE1, _T("s"), _T("File%d"), 0).GetSize());
}

TEST(RecentFiles, AbbreviatedNames)
{
    struct
    {
        const TCHAR* path;
        // Matters only when the bare file name exceeds the limit: TRUE returns it whole, 36
        // characters against a limit of 30, and FALSE returns an empty string.
        BOOL atLeastName;
        const TCHAR* shown;
    } cases[] = {
        {_T("c:\\a\\b.txt"), TRUE, _T("c:\\a\\b.txt")},
        // 35 characters: the first folder alone is not enough (31), two are (23).
        {_T("c:\\folder1\\folder2\\folder3\\file.txt"), TRUE, _T("c:\\...\\folder3\\file.txt")},
        {_T("\\\\server\\share\\very long folder name\\file.txt"), TRUE, _T("\\\\server\\share\\...\\file.txt")},
        {_T("c:\\x\\a file name of thirty-five chars.txt"), TRUE, _T("a file name of thirty-five chars.txt")},
        {_T("c:\\x\\a file name of thirty-five chars.txt"), FALSE, _T("")},
        {_T("relative\\folder\\names\\that\\go\\on\\f.txt"), TRUE, _T("...\\names\\that\\go\\on\\f.txt")},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.shown, AfxAbbreviateName(c.path, 30, c.atLeastName)) << (LPCTSTR)CString(c.path);
}

TEST(RecentFiles, DisplayNamesRelativeToTheFolder)
{
    RecentApp app(_T("Display"));
    CRecentFileList list(ID_FILE_MRU_FILE1, _T("Recent File List"), _T("File%d"), 4);
    list.Add(_T("D:\\Data\\Sub\\x.dat"));
    CString name;
    // The last argument is the length of the folder text, 7 here and 8 with the trailing
    // backslash. Both forms give the same name, and letter case does not count.
    EXPECT_TRUE(list.GetDisplayName(name, 0, _T("d:\\data"), 7));
    EXPECT_STREQ(_T("Sub\\x.dat"), name);
    EXPECT_TRUE(list.GetDisplayName(name, 0, _T("d:\\data\\"), 8));
    EXPECT_STREQ(_T("Sub\\x.dat"), name);
    // "d:\dat" is not a folder of the file.
    EXPECT_TRUE(list.GetDisplayName(name, 0, _T("d:\\dat"), 6));
    // The first six characters do match, but the next one is "a", not a backslash. A plain prefix
    // comparison would cut the name inside "Data".
    EXPECT_STREQ(_T("D:\\Data\\Sub\\x.dat"), name);
    // Slot 1 exists but is empty: the call fails and also clears the name left by the previous
    // call.
    EXPECT_FALSE(list.GetDisplayName(name, 1, _T("d:\\data"), 7));
    EXPECT_TRUE(name.IsEmpty());
}

TEST(RecentFiles, ProfileIsReadAsOutsideInput)
{
    RecentApp app(_T("Profile"));
    // Three characters plus MAX_PATH of them, so too long for a path buffer.
    const CString longPath = _T("c:\\") + CString(_T('x'), MAX_PATH);
    app.WriteProfileString(_T("Recent File List"), _T("File1"), _T("c:\\one.dat"));
    app.WriteProfileString(_T("Recent File List"), _T("File2"), _T(""));
    app.WriteProfileString(_T("Recent File List"), _T("File3"), _T("C:\\ONE.DAT"));
    app.WriteProfileString(_T("Recent File List"), _T("File4"), longPath);
    app.WriteProfileString(_T("Recent File List"), _T("File5"), _T("  "));
    app.WriteProfileString(_T("Recent File List"), _T("File6"), _T("c:\\two.dat"));
    app.WriteProfileString(_T("Recent File List"), _T("File17"), _T("c:\\seventeen.dat"));

    CRecentFileList list(ID_FILE_MRU_FILE1, _T("Recent File List"), _T("File%d"), 16);
    list.ReadList();
    // Of the seven values two survive, closed up to the front. File3 repeats File1 in other
    // letters, and File17 lies beyond the 16 slots.
    std::vector<CString> expected(16);
    expected[0] = _T("c:\\one.dat");
    expected[1] = _T("c:\\two.dat");
    EXPECT_EQ(expected, Entries(list));

    // Written back: the kept entries in order, the rest gone from the profile.
    list.WriteList();
    EXPECT_STREQ(_T("c:\\one.dat"), app.GetProfileString(_T("Recent File List"), _T("File1")));
    EXPECT_STREQ(_T("c:\\two.dat"), app.GetProfileString(_T("Recent File List"), _T("File2")));
    // The default "none" tells a deleted value from one that is stored empty.
    EXPECT_STREQ(_T("none"), app.GetProfileString(_T("Recent File List"), _T("File3"), _T("none")));
    EXPECT_STREQ(_T("none"), app.GetProfileString(_T("Recent File List"), _T("File6"), _T("none")));
}

TEST(RecentFiles, StandardSettingsRoundTrip)
{
    RecentApp app(_T("Standard"));
    app.LoadStdProfileSettings(4);
    ASSERT_NE(nullptr, app.m_pRecentFileList);
    EXPECT_EQ(4, app.m_pRecentFileList->GetSize());
    app.AddToRecentFileList(_T("c:\\first.dat"));
    app.AddToRecentFileList(_T("c:\\second.dat"));
    app.m_nNumPreviewPages = 2;
    app.SaveStdProfileSettings();
    // Cleared so that the 2 checked below can only come from the profile.
    app.m_nNumPreviewPages = 0;
    app.LoadStdProfileSettings(3);
    // Loading again replaces the list: three slots now instead of four, filled from what was
    // saved.
    EXPECT_EQ((std::vector<CString>{_T("c:\\second.dat"), _T("c:\\first.dat"), _T("")}), Entries(*app.m_pRecentFileList));
    EXPECT_EQ(2u, app.m_nNumPreviewPages);

    app.WriteProfileString(_T("Recent File List"), _T("File1"), _T("c:\\kept.dat"));
    // NULL deletes the value, leaving kept.dat as the sole stored file.
    app.WriteProfileString(_T("Recent File List"), _T("File2"), NULL);
    // Unlike the list's own constructor, 0 here means no list at all. The stored entries must
    // survive that, as the next load with 2 slots shows.
    app.LoadStdProfileSettings(0);
    EXPECT_EQ(nullptr, app.m_pRecentFileList);
    app.LoadStdProfileSettings(2);
    ASSERT_NE(nullptr, app.m_pRecentFileList);
    EXPECT_STREQ(_T("c:\\kept.dat"), (*app.m_pRecentFileList)[0]);
}

TEST(RecentFiles, FileMenuShowsTheEntriesInPlaceOfThePlaceholder)
{
    RecentApp app(_T("Menu"));
    app.LoadStdProfileSettings(4);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_FILE_NEW, _T("&New"));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, _T("Recent File"));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, _T("E&xit"));

    // No recent file: the placeholder stays, disabled.
    UpdatePopup(menu, &app);
    EXPECT_EQ(5, menu.GetMenuItemCount());
    EXPECT_TRUE(menu.GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);

    TCHAR curDir[MAX_PATH];
    ::GetCurrentDirectory(MAX_PATH, curDir);
    app.AddToRecentFileList(_T("c:\\x\\a&b.dat"));
    app.AddToRecentFileList(_T("c:\\y\\c.dat"));
    UpdatePopup(menu, &app);
    using Item = std::pair<CString, UINT>;
    // The placeholder gives way to one item per file, newest first, with consecutive ids. The
    // ampersand in a&b.dat is doubled, since a single one would mark a mnemonic.
    EXPECT_EQ((std::vector<Item>{{_T("&New"), ID_FILE_NEW},
                                 {_T("-"), 0},
                                 {_T("&1 c:\\y\\c.dat"), ID_FILE_MRU_FILE1},
                                 {_T("&2 c:\\x\\a&&b.dat"), ID_FILE_MRU_FILE2},
                                 {_T("-"), 0},
                                 {_T("E&xit"), ID_APP_EXIT}}),
              Items(menu));
    EXPECT_FALSE(menu.GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);

    // Opened again after both files went: the placeholder comes back alone.
    app.m_pRecentFileList->Remove(0);
    // Index 0 again, because the first removal moved the other file up.
    app.m_pRecentFileList->Remove(0);
    UpdatePopup(menu, &app);
    // The placeholder's own text has to return although the first item was overwritten, so it must
    // be remembered from before the entries were shown.
    EXPECT_EQ((std::vector<Item>{{_T("&New"), ID_FILE_NEW},
                                 {_T("-"), 0},
                                 {_T("Recent File"), ID_FILE_MRU_FILE1},
                                 {_T("-"), 0},
                                 {_T("E&xit"), ID_APP_EXIT}}),
              Items(menu));
    EXPECT_TRUE(menu.GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);
}

TEST(RecentFiles, CommandOpensAndAFailingEntryLeaves)
{
    RecentApp app(_T("Commands"));
    app.LoadStdProfileSettings(4);
    app.AddToRecentFileList(_T("c:\\missing.dat"));
    // Added last, so good.dat answers to ID_FILE_MRU_FILE1 and missing.dat to ID_FILE_MRU_FILE2.
    app.AddToRecentFileList(_T("c:\\good.dat"));
    // Routed like a menu command.
    EXPECT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE1, CN_COMMAND, NULL, NULL));
    // The command counts as handled even though the file fails to open; the failure shows only in
    // the entry being removed.
    EXPECT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE2, CN_COMMAND, NULL, NULL));
    EXPECT_EQ((std::vector<CString>{_T("c:\\good.dat"), _T("c:\\missing.dat")}), app.opened);
    EXPECT_STREQ(_T("c:\\good.dat"), (*app.m_pRecentFileList)[0]);
    EXPECT_TRUE((*app.m_pRecentFileList)[1].IsEmpty());
    // An empty slot is no command to handle.
    EXPECT_FALSE(app.OnCmdMsg(ID_FILE_MRU_FILE3, CN_COMMAND, NULL, NULL));
}
