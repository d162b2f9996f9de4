// Bar state in the settings store and in the docking-layout archive.
#include <gtest/gtest.h>

#include <afxarch.h>
#include <afxfile.h>

#include "QVTPRegistry.h"
#include "qvtp_test_frame.h"

using qvtp_test::TestBar;
using qvtp_test::TestFrame;

// A static data member needs exactly one definition in the program, so another test file that uses
// TestBar must not repeat this line.
int TestBar::s_nLive = 0;

namespace
{
// The trailing backslash matters: key names are appended to this text directly, as in kSection +
// "QVTPBaseControlBar-5a".
const TCHAR kSection[] = _T("Software\\VornaBarsTest\\");

// The whole subtree goes, so nothing but test data may be kept under this key. The result is
// ignored because the key need not exist.
void DeleteTestKeys()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaBarsTest");
}

// The keys are deleted both before and after each test. An aborted run may leave some behind, and
// the missing-key tests depend on starting from an empty store.
struct BarState : testing::Test
{
    void SetUp() override
    {
        DeleteTestKeys();
        ASSERT_TRUE(frame.CreateHidden(400, 200, 400));
    }
    void TearDown() override { DeleteTestKeys(); }
    TestFrame frame;
};
} // namespace

// A key is the section, "QVTP", the word, "-", the id in decimal and then the index in hex with
// nothing between them: id 5 and index 10 give "5a". An index of -1 adds nothing, while index 0 is
// still written, so id 1 and index 0 give "10".
TEST(BarKeys, IdInDecimalIndexInHex)
{
    struct Case
    {
        LPCTSTR word;
        int id, index;
        LPCTSTR key;
    } cases[] = {
        {_T("BaseControlBar"), 5, 10, _T("S\\QVTPBaseControlBar-5a")},
        {_T("BaseControlBar"), 5, -1, _T("S\\QVTPBaseControlBar-5")},
        {_T("ControlBar"), 59392, 255, _T("S\\QVTPControlBar-59392ff")},
        {_T("ControlBar"), 1, 0, _T("S\\QVTPControlBar-10")},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CQVTPBaseControlBar::BuildStateKey(_T("S\\"), _T("Default"), c.word, c.id, c.index), c.key);
    // Without a section: the default section under the application's key.
    CWinApp app(_T("BarsTest"));
    app.m_pszRegistryKey = _T("Vorna");
    app.m_pszProfileName = _T("BarsTest");
    EXPECT_STREQ(CQVTPBaseControlBar::BuildStateKey(NULL, _T("QVTControlBars"), _T("ControlBar"), 7, -1),
                 _T("SOFTWARE\\Vorna\\BarsTest\\QVTControlBars\\QVTPControlBar-7"));
    // The CWinApp destructor calls free() on these pointers. They point to string literals here,
    // so they must be cleared before app goes out of scope.
    app.m_pszRegistryKey = NULL;
    app.m_pszProfileName = NULL;
}

TEST_F(BarState, VisibilityRoundTripAndMissingKey)
{
    for (BOOL bVisible : {TRUE, FALSE})
    {
        // Fresh bars in each pass keep the first pass from leaking into the second. Both passes
        // write the same key, so the second also shows that a stored TRUE is overwritten by FALSE.
        TestBar saved, loaded;
        ASSERT_TRUE(saved.CreateIn(&frame, 5, bVisible));
        ASSERT_TRUE(saved.SaveState(kSection, -1, 10));
        // The window's control id stood in for id -1.
        CQVTPRegistry reg(FALSE, TRUE);
        // Starting at -1 tells a value that was not read from a stored 0 or 1.
        int nValue = -1;
        ASSERT_TRUE(reg.Open(CString(kSection) + _T("QVTPBaseControlBar-5a")));
        ASSERT_TRUE(reg.ReadInt(_T("IsVisible"), nValue));
        EXPECT_EQ(nValue, bVisible ? 1 : 0);

        // This bar has no window to take an id from, so the id is passed explicitly and must match
        // the saved one.
        ASSERT_TRUE(loaded.LoadState(kSection, 5, 10));
        EXPECT_EQ(loaded.GetRecentVisibleState(), bVisible);
        EXPECT_TRUE(loaded.IsStateLoaded());
    }
    TestBar missing;
    // The flag is set first so that a failed load which reset it would be noticed: a missing key
    // must leave the bar unchanged.
    missing.m_bRecentVisibleState = TRUE;
    EXPECT_FALSE(missing.CQVTPBaseControlBar::LoadState(kSection, 6, -1));
    EXPECT_FALSE(missing.IsStateLoaded());
    EXPECT_TRUE(missing.GetRecentVisibleState());
}

// Registry key names are limited to 255 characters, so the 300 in this section make key creation
// fail. The qualified call checks the base class alone, the plain one the full save, and both must
// report the failure.
TEST_F(BarState, SaveThatCannotCreateItsKeyFails)
{
    // A key name longer than the store allows.
    const CString strSection = CString(kSection) + CString(_T('x'), 300) + _T("\\");
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, 5));
    EXPECT_FALSE(bar.CQVTPBaseControlBar::SaveState(strSection, -1, -1));
    EXPECT_FALSE(bar.SaveState(strSection, -1, -1));
}

TEST_F(BarState, ControlBarRoundTrip)
{
    TestBar saved;
    ASSERT_TRUE(saved.CreateIn(&frame, 7));
    saved.m_nSavedID = 7;
    saved.m_rectRecentFloat = CRect(100, 120, 300, 160);
    saved.m_nMRUWidth = 250;
    saved.m_nPinState = 1;
    // Docked in the second row of the top dock bar, at 30 pixels.
    frame.m_dockTop.AddRow(0, 26);
    // The first row is 26 high, so this one starts at 26 and has index 1. The test never sets the
    // docked rectangle, alignment or row index itself; the values expected below follow from where
    // the bar is docked.
    CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(26, 26);
    // Only the horizontal place and the size survive from this rectangle. Its top is 0, but the
    // row decides the vertical place, so (30, 0, 130, 26) is loaded back as (30, 26, 130, 52).
    CRect rectScreen(30, 0, 130, 26);
    frame.m_dockTop.ClientToScreen(&rectScreen);
    pRow->AddBar(&saved, &rectScreen);
    ASSERT_TRUE(saved.SaveState(kSection, -1, -1));

    TestBar loaded;
    ASSERT_TRUE(loaded.LoadState(kSection, 7, -1));
    EXPECT_EQ(loaded.m_nSavedID, 7);
    EXPECT_EQ(loaded.m_rectRecentFloat, CRect(100, 120, 300, 160));
    EXPECT_EQ(loaded.m_rectRecentDocked, CRect(30, 26, 130, 52));
    EXPECT_EQ(loaded.m_dwRecentAlignment, static_cast<DWORD>(CBRS_ALIGN_TOP));
    EXPECT_EQ(loaded.m_nRecentRowIndex, 1);
    EXPECT_FALSE(loaded.m_bRecentFloating);
    EXPECT_EQ(loaded.m_nMRUWidth, 250);
    EXPECT_EQ(loaded.m_nPinState, 1);
    EXPECT_TRUE(loaded.IsStateLoaded());
    EXPECT_TRUE(loaded.GetRecentVisibleState());
}

// Only the base class's key is saved here. Loading must stop at the missing control bar key and
// not go on to the base key, otherwise the bar would end up half restored, with a visible state
// but no position.
TEST_F(BarState, MissingControlBarKeyLeavesBaseKeyUnread)
{
    TestBar saved;
    ASSERT_TRUE(saved.CreateIn(&frame, 8));
    ASSERT_TRUE(saved.CQVTPBaseControlBar::SaveState(kSection, -1, -1));
    TestBar loaded;
    EXPECT_FALSE(loaded.LoadState(kSection, 8, -1));
    EXPECT_FALSE(loaded.IsStateLoaded());
    EXPECT_FALSE(loaded.GetRecentVisibleState());
}

// The values are written straight to the store, since SaveState would not produce such
// combinations. An alignment survives only if it names one side, a rectangle only if it is neither
// empty, inverted nor oversized, and a negative row becomes 0. A large row such as 1000000 is
// kept.
TEST_F(BarState, HostileStoredValuesAreReduced)
{
    struct Case
    {
        DWORD alignment;
        CRect docked;
        int row;
        DWORD wantAlignment;
        CRect wantDocked;
        int wantRow;
    };
    // The largest window a user can size is the largest place; beyond it a bar would take
    // seconds to paint (the last case is a damaged workspace that hung the apply).
    const int cxMax = ::GetSystemMetrics(SM_CXMAXTRACK), cyMax = ::GetSystemMetrics(SM_CYMAXTRACK);
    // Size counts, not the edges: the second case starts at -5 and is exactly cxMax by cyMax, so
    // it is kept, while one pixel more in either direction empties the rectangle. From INT_MIN to
    // INT_MAX the width wraps to -1 in 32 bits, and that case must be dropped as well.
    const Case cases[] = {
        {CBRS_ALIGN_LEFT, CRect(0, 0, 30, 200), 2, CBRS_ALIGN_LEFT, CRect(0, 0, 30, 200), 2},
        {CBRS_ALIGN_LEFT, CRect(-5, -5, cxMax - 5, cyMax - 5), 0, CBRS_ALIGN_LEFT, CRect(-5, -5, cxMax - 5, cyMax - 5), 0},
        {CBRS_ALIGN_LEFT, CRect(0, 0, cxMax + 1, 30), 0, CBRS_ALIGN_LEFT, CRect(), 0},
        {CBRS_ALIGN_LEFT, CRect(0, 0, 30, cyMax + 1), 0, CBRS_ALIGN_LEFT, CRect(), 0},
        {CBRS_ALIGN_LEFT, CRect(INT_MIN, 0, INT_MAX, 30), 0, CBRS_ALIGN_LEFT, CRect(), 0},
        {CBRS_ALIGN_LEFT, CRect(0x2C, 0, 0x00C20100, 0x01750000), 0, CBRS_ALIGN_LEFT, CRect(), 0},
        {CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP, CRect(10, 10, 5, 40), -3, 0, CRect(), 0},
        {0xFFFFFFFF, CRect(0, 0, 0, 0), INT_MIN, 0, CRect(), 0},
        {0x0100, CRect(0, 40, 50, 40), 1000000, 0, CRect(), 1000000},
    };
    for (const Case& c : cases)
    {
        CQVTPRegistry reg(FALSE, FALSE);
        // Every case reuses this key, so each pass has to write all four values or it would read
        // those of the case before.
        ASSERT_TRUE(reg.CreateKey(CString(kSection) + _T("QVTPControlBar-9")));
        reg.WriteDWord(_T("RecentFrameAlignment"), c.alignment);
        reg.WriteRect(_T("RectRecentDocked"), c.docked);
        reg.WriteRect(_T("RectRecentFloat"), c.docked);
        reg.WriteInt(_T("RecentRowIndex"), c.row);
        TestBar loaded;
        loaded.LoadState(kSection, 9, -1);
        EXPECT_EQ(loaded.m_dwRecentAlignment, c.wantAlignment);
        EXPECT_EQ(loaded.m_rectRecentDocked, c.wantDocked);
        EXPECT_EQ(loaded.m_rectRecentFloat, c.wantDocked);
        EXPECT_EQ(loaded.m_nRecentRowIndex, c.wantRow);
    }
}

// Each record is two 32-bit values, the alignment word and the visible flag. Only the bits of
// CBRS_ALIGN_ANY (0xF000) are taken, and they are added to the style: 0x2000 adds the top side to
// a left-aligned bar, and 0xFFFF0FFF masks to 0 and adds nothing.
TEST(BarArchive, AlignmentWordIsMaskedAndOred)
{
    CMemFile file;
    {
        // The inner scope is needed: CArchive buffers its output and flushes it when destroyed,
        // which must happen before the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        ar << 0x2000 << 1;
        ar << static_cast<int>(0xFFFF0FFF) << 0; // no alignment bits, everything else set
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    TestBar bar;
    bar.m_dwBarStyle = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
    bar.Serialize(ar);
    EXPECT_EQ(bar.m_dwBarStyle, static_cast<DWORD>(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP | CBRS_BORDER_RIGHT));
    EXPECT_TRUE(bar.GetRecentVisibleState());
    // The second call continues in the same archive and reads the second record.
    bar.Serialize(ar);
    EXPECT_EQ(bar.m_dwBarStyle, static_cast<DWORD>(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP | CBRS_BORDER_RIGHT));
    EXPECT_FALSE(bar.GetRecentVisibleState());
}

// A bar lies along one side (or none): an alignment word naming several sides is damaged and
// leaves the bar as it was. (A damaged layout once aligned a left pane to every side.)
TEST(BarArchive, AnAlignmentOfSeveralSidesIsDamaged)
{
    // The check applies to the masked word. 0xFFFFFFFE is refused because its masked part is
    // 0xF000, all four sides, while 0 names no side and is accepted.
    const struct
    {
        DWORD stored;
        bool taken;
    } cases[] = {
        {0, true},
        {CBRS_ALIGN_LEFT, true},
        {CBRS_ALIGN_TOP, true},
        {CBRS_ALIGN_RIGHT, true},
        {CBRS_ALIGN_BOTTOM, true},
        {CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP, false},
        {CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, false},
        {CBRS_ALIGN_ANY, false},
        {0xFFFFFFFE, false}, // the campaign's find
    };
    for (const auto& c : cases)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << c.stored << 1;
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        TestBar bar;
        // A style bit outside the alignment mask shows that loading keeps the rest of the style,
        // whether the word is taken or refused.
        bar.m_dwBarStyle = CBRS_BORDER_RIGHT;
        // No CArchiveException cause is negative, so -1 means that nothing was thrown.
        int nCause = -1;
        try
        {
            bar.Serialize(ar);
        }
        catch (CArchiveException* e)
        {
            nCause = e->m_cause;
            // MFC exceptions caught by pointer with a plain catch must be released with Delete,
            // and only after the cause has been read.
            e->Delete();
        }
        if (c.taken)
        {
            EXPECT_EQ(nCause, -1) << std::hex << c.stored;
            EXPECT_EQ(bar.m_dwBarStyle, static_cast<DWORD>(CBRS_BORDER_RIGHT) | c.stored) << std::hex << c.stored;
        }
        else
        {
            EXPECT_EQ(nCause, CArchiveException::genericException) << std::hex << c.stored;
            // The refusal has to come before the style is changed, so a damaged word leaves no
            // partial alignment behind.
            EXPECT_EQ(bar.m_dwBarStyle, static_cast<DWORD>(CBRS_BORDER_RIGHT)) << std::hex << c.stored;
        }
    }
}

TEST(BarDockSite, MainWindowDialogStopsOnlyItsOwnBars)
{
    CWinApp app(_T("BarsDialogTest"));
    CWnd dialog;
    CFrameWnd other;
    // "#32770" is the system's window class for dialogs, which gives a real dialog window without
    // a template.
    ASSERT_TRUE(dialog.CreateEx(0, _T("#32770"), _T(""), WS_POPUP, 0, 0, 200, 100, NULL, NULL));
    ASSERT_TRUE(other.CreateEx(0, qvtp_test::PlainWindowClass(), _T(""), WS_POPUP, 0, 0, 200, 100, NULL, NULL));
    app.m_pMainWnd = &dialog;
    {
        // The bars live in an inner scope so that they are gone before their parent windows are
        // destroyed.
        TestBar inDialog, inFrame;
        ASSERT_TRUE(inDialog.CreateIn(&dialog, 1));
        ASSERT_TRUE(inFrame.CreateIn(&other, 2));
        inFrame.SetDockSite(&other);
        EXPECT_EQ(inDialog.GetDockSite(), nullptr);
        EXPECT_TRUE(inDialog.IsInMainWindowDialog());
        EXPECT_FALSE(inDialog.CanUseDockSite());
        // The other bar still reaches its frame, before and after.
        EXPECT_EQ(inFrame.GetDockSite(), &other);
        EXPECT_TRUE(inFrame.CanUseDockSite());
        EXPECT_FALSE(inFrame.IsInMainWindowDialog());
    }
    // MFC posts a quit message when the thread's main window is destroyed, so the dialog must stop
    // being the main window first.
    app.m_pMainWnd = NULL;
    dialog.DestroyWindow();
    other.DestroyWindow();
}
