// The workspace's whole-UI state in the registry: version, pinned lists, section values,
// discarded and damaged states, deletion.
#include "app_fixture.h"

#include "QVTPFrameWnd.h"

using namespace apptest;

namespace {

// The string array {"C:\a.txt", "D:\Bé"} in the archive format: a WORD count, then each
// string as FF, FFFE (wide marker), a length byte and UTF-16LE characters.
const std::vector<BYTE> kTwoFiles = {
    0x02, 0x00,                                                             // count 2
    0xFF, 0xFE, 0xFF, 0x08, 'C', 0, ':', 0, '\\', 0, 'a', 0, '.', 0, 't', 0, 'x', 0, 't', 0, // "C:\a.txt"
    0xFF, 0xFE, 0xFF, 0x05, 'D', 0, ':', 0, '\\', 0, 'B', 0, 0xE9, 0x00,   // "D:\Bé"
};
// {"E:\w"}.
const std::vector<BYTE> kOneFolder = {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x04, 'E', 0, ':', 0, '\\', 0, 'w', 0};

void WriteVersion(DWORD major, DWORD minor)
{
    PutDWord(TEST_VERSION_KEY, _T("Major"), major);
    PutDWord(TEST_VERSION_KEY, _T("Minor"), minor);
}

} // namespace

TEST(WorkspaceVersion, PacksMajorAndMinorForTheReaders)
{
    struct Case
    {
        int major, minor, packed;
    } cases[] = {
        {22, 10, 0x160100}, // the format written here
        {6, 41, 0x60410},
        {6, 5, 0x60500},    // a one-digit minor counts as tens
        {1, 0, 0x10000},
        {3, -15, 3 * 65536 - 256 - 5 * 256}, // truncating division: tens -1, units -5 (x256)
        {-1, 10, -1},
        {22, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQVTPWorkspace::PackStateVersion(c.major, c.minor), c.packed) << c.major << "." << c.minor;
}

TEST_F(AppTest, SectionPathFollowsTheRegistryKeyAndProfile)
{
    EXPECT_EQ(m_app->BuildSectionPath(NULL), CString(TEST_SECTION));
    EXPECT_EQ(m_app->BuildSectionPath(_T("Pinned")), CString(TEST_SECTION _T("Pinned\\")));
    EXPECT_EQ(m_app->BuildSectionPath(_T("")), CString(TEST_SECTION));
}

TEST_F(AppTest, FirstRunReadsNothingAndEndsAtTheWrittenVersion)
{
    m_app->m_arPinnedFiles.Add(_T("kept"));
    EXPECT_EQ(m_app->GetStateVersion(), -1);
    EXPECT_TRUE(m_app->LoadState());
    EXPECT_EQ(m_app->m_nBeforeLoad, 1);
    EXPECT_EQ(m_app->m_nVersionBeforeLoad, -1);
    EXPECT_EQ(m_app->m_nVersionAfterLoadHook, -1); // nothing was read during the load
    EXPECT_EQ(m_app->GetStateVersion(), 0x160100);
    ASSERT_EQ(m_app->m_arPinnedFiles.GetSize(), 1);
    EXPECT_FALSE(KeyExists(TEST_SECTION)); // loading creates nothing
}

TEST_F(AppTest, SaveWritesTheVersionAndThePinnedListsBeneathIt)
{
    m_app->m_arPinnedFiles.Add(_T("C:\\a.txt"));
    m_app->m_arPinnedFiles.Add(_T("D:\\B\x00E9"));
    m_app->m_arPinnedFolders.Add(_T("E:\\w"));
    EXPECT_TRUE(m_app->SaveState());
    EXPECT_EQ(m_app->m_nBeforeSave, 1);
    EXPECT_EQ(m_app->m_nAfterSave, 1);

    DWORD type = 0;
    EXPECT_EQ(GetRaw(TEST_VERSION_KEY, _T("Major"), &type), DWordBytes(22));
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    EXPECT_EQ(GetRaw(TEST_VERSION_KEY, _T("Minor"), &type), DWordBytes(10));
    EXPECT_EQ(GetRaw(TEST_PINNED_KEY, _T("PinnedFiles"), &type), kTwoFiles);
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    EXPECT_EQ(GetRaw(TEST_PINNED_KEY, _T("PinnedFolders")), kOneFolder);
    EXPECT_FALSE(KeyExists(TEST_SECTION _T("Pinned"))); // not beside the version key

    // A second application finds both lists unchanged.
    m_app.reset(new TestApp);
    m_app->SetRegistryKey(_T("VORNA-Tests"));
    EXPECT_TRUE(m_app->LoadState());
    ASSERT_EQ(m_app->m_arPinnedFiles.GetSize(), 2);
    EXPECT_EQ(m_app->m_arPinnedFiles[0], CString(_T("C:\\a.txt")));
    EXPECT_EQ(m_app->m_arPinnedFiles[1], CString(_T("D:\\B\x00E9")));
    ASSERT_EQ(m_app->m_arPinnedFolders.GetSize(), 1);
    EXPECT_EQ(m_app->m_arPinnedFolders[0], CString(_T("E:\\w")));
}

TEST_F(AppTest, LoadReadsHandBuiltStateOfKnownVersions)
{
    const struct
    {
        DWORD major, minor;
    } versions[] = {{22, 10}, {6, 41}, {6, 5}, {22, 0}};
    for (const auto& v : versions)
    {
        DeleteTree(TEST_APP_ROOT);
        WriteVersion(v.major, v.minor);
        PutBinary(TEST_PINNED_KEY, _T("PinnedFiles"), kTwoFiles);
        PutBinary(TEST_PINNED_KEY, _T("PinnedFolders"), kOneFolder);
        m_app->m_arPinnedFiles.RemoveAll();
        m_app->m_arPinnedFolders.RemoveAll();
        EXPECT_TRUE(m_app->LoadState());
        EXPECT_EQ(m_app->m_nVersionAfterLoadHook, CQVTPWorkspace::PackStateVersion(v.major, v.minor));
        ASSERT_EQ(m_app->m_arPinnedFiles.GetSize(), 2) << v.major << "." << v.minor;
        EXPECT_EQ(m_app->m_arPinnedFiles[1], CString(_T("D:\\B\x00E9")));
        ASSERT_EQ(m_app->m_arPinnedFolders.GetSize(), 1);
        EXPECT_EQ(m_app->GetStateVersion(), 0x160100);
    }
}

// A state without a version, or of a version this program does not know, is not read
// as the oldest format: nothing of it is taken.
TEST_F(AppTest, StateWithMissingOrUnknownVersionIsDiscarded)
{
    const struct
    {
        const char* what;
        int major, minor; // -1: value missing
        bool majorAsString;
    } cases[] = {
        {"no version key", -2, -2, false},
        {"minor missing", 22, -1, false},
        {"newer minor", 22, 11, false},
        {"newer major", 23, 0, false},
        {"major zero", 0, 10, false},
        {"minor out of range", 6, 150, false},
        {"major as text", 22, 10, true},
    };
    for (const auto& c : cases)
    {
        DeleteTree(TEST_APP_ROOT);
        if (c.major != -2)
        {
            if (c.majorAsString)
                PutValue(TEST_VERSION_KEY, _T("Major"), REG_SZ, L"22", 6);
            else if (c.major != -1)
                PutDWord(TEST_VERSION_KEY, _T("Major"), (DWORD)c.major);
            if (c.minor != -1)
                PutDWord(TEST_VERSION_KEY, _T("Minor"), (DWORD)c.minor);
            PutBinary(TEST_PINNED_KEY, _T("PinnedFiles"), kTwoFiles);
        }
        // Where the lists would be found without the version key.
        PutBinary(TEST_SECTION _T("Pinned\\"), _T("PinnedFiles"), kTwoFiles);
        PutDWord(TEST_SECTION, _T("InputMode"), 5);

        CQVTPFrameWnd frame;
        m_app->m_arPinnedFiles.RemoveAll();
        m_app->m_arPinnedFiles.Add(_T("kept"));
        EXPECT_TRUE(m_app->LoadState(NULL, &frame.m_Impl)) << c.what;
        ASSERT_EQ(m_app->m_arPinnedFiles.GetSize(), 1) << c.what;
        EXPECT_EQ(m_app->m_arPinnedFiles[0], CString(_T("kept")));
        EXPECT_EQ(frame.m_Impl.GetInputMode(), 0) << c.what;
        EXPECT_EQ(m_app->m_nVersionAfterLoadHook, -1) << c.what;
        EXPECT_EQ(m_app->GetStateVersion(), 0x160100) << c.what;
    }
}

TEST_F(AppTest, KnownStateGivesTheFrameItsInputMode)
{
    WriteVersion(22, 10);
    PutDWord(TEST_SECTION, _T("InputMode"), 5);
    CQVTPFrameWnd frame;
    EXPECT_TRUE(m_app->LoadState(NULL, &frame.m_Impl));
    EXPECT_EQ(frame.m_Impl.GetInputMode(), 5);

    frame.m_Impl.SetInputMode(7);
    EXPECT_TRUE(m_app->SaveState(NULL, &frame.m_Impl));
    EXPECT_EQ(GetRaw(TEST_SECTION, _T("InputMode")), DWordBytes(7));
}

// A damaged list leaves the current one; the other list is still read.
TEST_F(AppTest, DamagedPinnedListsAreIgnored)
{
    const std::vector<BYTE> damaged[] = {
        {0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x08, 'C', 0}, // truncated inside the first string
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},           // count far beyond the bytes present
        {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}, // string length beyond the bytes
        {},
    };
    for (const auto& bytes : damaged)
    {
        DeleteTree(TEST_APP_ROOT);
        WriteVersion(22, 10);
        PutBinary(TEST_PINNED_KEY, _T("PinnedFiles"), bytes);
        PutBinary(TEST_PINNED_KEY, _T("PinnedFolders"), kOneFolder);
        m_app->m_arPinnedFiles.RemoveAll();
        m_app->m_arPinnedFiles.Add(_T("kept"));
        m_app->m_arPinnedFolders.RemoveAll();
        EXPECT_TRUE(m_app->LoadState());
        ASSERT_EQ(m_app->m_arPinnedFiles.GetSize(), 1);
        EXPECT_EQ(m_app->m_arPinnedFiles[0], CString(_T("kept")));
        ASSERT_EQ(m_app->m_arPinnedFolders.GetSize(), 1);
        EXPECT_EQ(m_app->m_arPinnedFolders[0], CString(_T("E:\\w")));
    }
}

TEST_F(AppTest, SaveDoesNothingWhileDisabled)
{
    m_app->m_bSaveState = FALSE;
    EXPECT_FALSE(m_app->SaveState());
    EXPECT_EQ(m_app->m_nBeforeSave, 0);
    EXPECT_FALSE(KeyExists(TEST_APP_ROOT));
}

// Without a registry key the section path is empty; the state must not land in the root
// of the user's hive.
TEST(WorkspaceWithoutRegistryKey, SaveAndLoadLeaveTheHiveRootAlone)
{
    TestApp app; // no SetRegistryKey
    EXPECT_EQ(app.BuildSectionPath(NULL), CString());
    app.m_arPinnedFiles.Add(_T("x"));
    EXPECT_TRUE(app.SaveState());
    EXPECT_TRUE(GetRaw(_T(""), _T("Major")).empty());
    EXPECT_TRUE(GetRaw(_T(""), _T("PinnedFiles")).empty());
    EXPECT_FALSE(KeyExists(_T("Pinned")));
    EXPECT_FALSE(app.WriteSectionInt(_T("InputMode"), 1));
    EXPECT_EQ(app.ReadSectionInt(_T("InputMode"), 42), 42);
    EXPECT_FALSE(app.DeleteSavedState());
    EXPECT_TRUE(app.LoadState());
}

TEST_F(AppTest, DeleteSavedStateRemovesTheWholeSection)
{
    m_app->m_arPinnedFiles.Add(_T("x"));
    ASSERT_TRUE(m_app->SaveState());
    ASSERT_TRUE(m_app->WriteSectionInt(_T("InputMode"), 3));
    PutDWord(TEST_APP_ROOT _T("\\Other"), _T("V"), 1);
    EXPECT_TRUE(m_app->DeleteSavedState());
    EXPECT_FALSE(KeyExists(TEST_SECTION));
    EXPECT_TRUE(KeyExists(TEST_APP_ROOT _T("\\Other"))); // only the section goes

    // A new section name replaces the old one for this and later calls.
    PutDWord(TEST_APP_ROOT _T("\\Layout2\\"), _T("InputMode"), 1);
    EXPECT_TRUE(m_app->DeleteSavedState(_T("Layout2")));
    EXPECT_EQ(m_app->m_strRegSection, CString(_T("Layout2")));
    EXPECT_FALSE(KeyExists(TEST_APP_ROOT _T("\\Layout2")));
}

TEST_F(AppTest, SectionIntegersAreRealDWords)
{
    EXPECT_EQ(m_app->ReadSectionInt(_T("InputMode"), 42), 42); // no key
    EXPECT_TRUE(m_app->WriteSectionInt(_T("InputMode"), -7));
    DWORD type = 0;
    EXPECT_EQ(GetRaw(TEST_SECTION, _T("InputMode"), &type), DWordBytes((DWORD)-7));
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    EXPECT_EQ(m_app->ReadSectionInt(_T("InputMode"), 42), -7);
    EXPECT_EQ(m_app->ReadSectionInt(_T("Missing"), 42), 42);
    // Values of other types or sizes are outside input the reader does not take.
    PutValue(TEST_SECTION, _T("AsText"), REG_SZ, L"5", 4);
    EXPECT_EQ(m_app->ReadSectionInt(_T("AsText"), 42), 42);
    PutBinary(TEST_SECTION, _T("TwoBytes"), {5, 0});
    EXPECT_EQ(m_app->ReadSectionInt(_T("TwoBytes"), 42), 42);
}

TEST_F(AppTest, PinnedPathsCompareWithoutCase)
{
    m_app->PinPath(_T("C:\\Data\\A.txt"), TRUE, TRUE);
    m_app->PinPath(_T("c:\\data\\a.TXT"), TRUE, TRUE); // already pinned
    m_app->PinPath(_T(""), TRUE, TRUE);
    m_app->PinPath(_T("C:\\Data"), FALSE, TRUE);
    EXPECT_EQ(m_app->GetPinnedPaths(TRUE).GetSize(), 1);
    EXPECT_TRUE(m_app->IsPathPinned(_T("C:\\DATA\\a.txt"), TRUE));
    EXPECT_FALSE(m_app->IsPathPinned(_T("C:\\Data\\A.txt"), FALSE));
    EXPECT_TRUE(m_app->IsPathPinned(_T("c:\\data"), FALSE));
    m_app->PinPath(_T("C:\\DATA\\A.TXT"), TRUE, FALSE);
    EXPECT_EQ(m_app->GetPinnedPaths(TRUE).GetSize(), 0);
    EXPECT_EQ(m_app->GetPinnedPaths(FALSE).GetSize(), 1);
}
