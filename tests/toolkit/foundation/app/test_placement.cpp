// Main-window placement under "WindowPlacement", its restore on a real window, and the
// command-line check that skips the restore for embedded or automated runs.
#include "app_fixture.h"

#include "QVTPFrameWnd.h"

#include <climits>

using namespace apptest;

namespace {

// (100, 120, 500, 420): four little-endian LONGs, left, top, right, bottom.
const std::vector<BYTE> kRect = {0x64, 0, 0, 0, 0x78, 0, 0, 0, 0xF4, 0x01, 0, 0, 0xA4, 0x01, 0, 0};

// A rectangle as the store keeps it.
std::vector<BYTE> RectBytes(const CRect& rect)
{
    const LONG values[4] = {rect.left, rect.top, rect.right, rect.bottom};
    const BYTE* p = reinterpret_cast<const BYTE*>(values);
    return std::vector<BYTE>(p, p + sizeof(values));
}

void PutPlacement(const std::vector<BYTE>& rect, DWORD flags, DWORD showCmd)
{
    PutBinary(TEST_PLACEMENT_KEY, _T("MainWindowRect"), rect);
    PutDWord(TEST_PLACEMENT_KEY, _T("Flags"), flags);
    PutDWord(TEST_PLACEMENT_KEY, _T("ShowCmd"), showCmd);
}

CRect WorkArea()
{
    CRect rect;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
}

BOOL CreateTopLevel(CWnd& wnd, const CRect& rect)
{
    return wnd.CreateEx(0, EnsureWindowClass(_T("QVTPAppTest")), _T("placement"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        rect.left, rect.top, rect.Width(), rect.Height(), NULL, NULL);
}

} // namespace

TEST(CommandLineSwitches, EmbeddingAndAutomationAreFlags)
{
    const struct
    {
        LPCTSTR line;
        BOOL expected;
    } cases[] = {
        {NULL, FALSE},
        {_T(""), FALSE},
        {_T("/Embedding"), TRUE},
        {_T("-embedding"), TRUE},
        {_T("/AUTOMATION"), TRUE},
        {_T("report.dat -Automation"), TRUE},
        {_T("\"C:\\My Files\\a.dat\" /Embedding"), TRUE},
        {_T("Embedding"), FALSE},    // a file name, not a switch
        {_T("/Embeddings"), FALSE},
        {_T("/Embed"), FALSE},
        {_T("\"C:\\x /Embedding\""), FALSE}, // inside one quoted argument
        {_T("/dde"), FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVTPIsRunEmbeddedOrAutomated(c.line), c.expected) << (c.line ? CStringA(c.line).GetString() : "null");
}

TEST_F(AppTest, PlacementValuesHaveTheirFixedLayout)
{
    ASSERT_TRUE(m_app->WriteMainPlacement(CRect(100, 120, 500, 420), 2, SW_SHOWMAXIMIZED));
    DWORD type = 0;
    EXPECT_EQ(GetRaw(TEST_PLACEMENT_KEY, _T("MainWindowRect"), &type), kRect);
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    EXPECT_EQ(GetRaw(TEST_PLACEMENT_KEY, _T("Flags"), &type), DWordBytes(2));
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    EXPECT_EQ(GetRaw(TEST_PLACEMENT_KEY, _T("ShowCmd")), DWordBytes(3));

    DeleteTree(TEST_APP_ROOT);
    PutPlacement(kRect, 2, SW_SHOWNORMAL);
    CRect rect;
    int nFlags = 0, nShowCmd = 0;
    ASSERT_TRUE(m_app->ReadMainPlacement(rect, nFlags, nShowCmd));
    EXPECT_EQ(rect, CRect(100, 120, 500, 420));
    EXPECT_EQ(nFlags, 2);
    EXPECT_EQ(nShowCmd, SW_SHOWNORMAL);
}

// Outside input: all three values must be there and well-formed.
TEST_F(AppTest, DamagedPlacementIsNotRead)
{
    const struct
    {
        const char* what;
        std::vector<BYTE> rect;
        DWORD showCmd;
        bool dropFlags;
    } cases[] = {
        {"short rectangle", std::vector<BYTE>(kRect.begin(), kRect.begin() + 12), SW_SHOWNORMAL, false},
        {"long rectangle", [] { auto v = kRect; v.push_back(0); return v; }(), SW_SHOWNORMAL, false},
        {"flags missing", kRect, SW_SHOWNORMAL, true},
        {"hidden", kRect, SW_HIDE, false},
        {"unknown show command", kRect, 99, false},
        // No window can have these places: the station's frame once came back 112 by 27
        // pixels, or wholly off the screen.
        {"upside down", RectBytes(CRect(100, 120, -500, -420)), SW_SHOWNORMAL, false},
        {"empty", RectBytes(CRect(100, 120, 100, 120)), SW_SHOWNORMAL, false},
        {"wider than an int", RectBytes(CRect(INT_MIN, 0, INT_MAX, 300)), SW_SHOWNORMAL, false},
        {"taller than an int", RectBytes(CRect(0, INT_MIN, 400, INT_MAX)), SW_SHOWNORMAL, false},
    };
    for (const auto& c : cases)
    {
        DeleteTree(TEST_APP_ROOT);
        PutPlacement(c.rect, 0, c.showCmd);
        if (c.dropFlags)
        {
            CQVTPRegistry reg;
            ASSERT_TRUE(reg.Open(TEST_PLACEMENT_KEY));
            reg.DeleteValue(_T("Flags"));
        }
        CRect rect(1, 2, 3, 4);
        int nFlags = 7, nShowCmd = 8;
        EXPECT_FALSE(m_app->ReadMainPlacement(rect, nFlags, nShowCmd)) << c.what;
        EXPECT_EQ(rect, CRect(1, 2, 3, 4)) << c.what;
        EXPECT_EQ(nShowCmd, 8) << c.what;
    }
}

TEST_F(AppTest, RestorePlacesARealWindowUnlessEmbeddedOrAutomated)
{
    const CRect rectWork = WorkArea();
    CWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, CRect(10, 10, 210, 160)));

    EXPECT_FALSE(m_app->RestoreMainPlacement(&wnd)); // nothing stored

    // The stored rectangle is in screen coordinates.
    const CRect rectStored(rectWork.left + 100, rectWork.top + 120, rectWork.left + 500, rectWork.top + 420);
    ASSERT_TRUE(m_app->WriteMainPlacement(rectStored, 0, SW_SHOWNORMAL));

    TCHAR szEmbedding[] = _T("/Embedding");
    m_app->m_lpCmdLine = szEmbedding;
    EXPECT_FALSE(m_app->RestoreMainPlacement(&wnd));
    CRect rectNow;
    wnd.GetWindowRect(&rectNow);
    EXPECT_EQ(rectNow, CRect(10, 10, 210, 160)); // not moved

    TCHAR szFile[] = _T("plan.dat");
    m_app->m_lpCmdLine = szFile;
    EXPECT_TRUE(m_app->RestoreMainPlacement(&wnd));
    wnd.GetWindowRect(&rectNow);
    EXPECT_EQ(rectNow, rectStored);

    ASSERT_TRUE(m_app->WriteMainPlacement(rectStored, 0, SW_SHOWMAXIMIZED));
    EXPECT_TRUE(m_app->RestoreMainPlacement(&wnd));
    EXPECT_TRUE(wnd.IsZoomed());
    m_app->m_lpCmdLine = NULL;
    wnd.DestroyWindow();
}

// A stored place that lies partly off the work area or is larger than it brings the frame
// back at the top-left corner of its visible part, its size cut to the work area; one wholly
// off leaves the frame where it is. (A frame stored from (-70000, -70000) to (500, 400) once
// came back at (-32768, -32768), where no one could see or reach it.)
TEST_F(AppTest, RestoreKeepsTheFrameOnTheWorkArea)
{
    const CRect w = WorkArea();
    const CRect rectOwn(w.left + 10, w.top + 10, w.left + 210, w.top + 160);
    const struct
    {
        const char* what;
        CRect stored;
        CRect placed;
    } cases[] = {
        {"inside", CRect(w.left + 40, w.top + 30, w.left + 440, w.top + 330),
         CRect(w.left + 40, w.top + 30, w.left + 440, w.top + 330)},
        {"partly left of it", CRect(w.left - 50, w.top + 10, w.left + 350, w.top + 310),
         CRect(w.left, w.top + 10, w.left + 400, w.top + 310)},
        {"far up and left, reaching in", CRect(w.left - 70000, w.top - 70000, w.left + 500, w.top + 400), w},
        {"wider and taller than any screen", CRect(w.left + 327, w.top + 23, w.left + 520094052, w.top + 7967),
         CRect(CPoint(w.left + 327, w.top + 23), w.Size())},
        {"wholly off", CRect(w.left - 3000, w.top - 3000, w.left - 2600, w.top - 2700), rectOwn},
    };
    for (const auto& c : cases)
    {
        CWnd wnd;
        ASSERT_TRUE(CreateTopLevel(wnd, rectOwn));
        ASSERT_TRUE(m_app->WriteMainPlacement(c.stored, 0, SW_SHOWNORMAL));
        EXPECT_TRUE(m_app->RestoreMainPlacement(&wnd)) << c.what;
        CRect rectNow;
        wnd.GetWindowRect(&rectNow);
        EXPECT_EQ(rectNow, c.placed) << c.what << ": (" << rectNow.left << ", " << rectNow.top << ")-("
                                     << rectNow.right << ", " << rectNow.bottom << ")";
        wnd.DestroyWindow();
    }

    // Stored minimised (only a damaged store says so): the frame comes back normal.
    {
        CWnd wndMin;
        ASSERT_TRUE(CreateTopLevel(wndMin, rectOwn));
        const CRect rectStored(w.left + 40, w.top + 30, w.left + 440, w.top + 330);
        ASSERT_TRUE(m_app->WriteMainPlacement(rectStored, 0, SW_SHOWMINIMIZED));
        EXPECT_TRUE(m_app->RestoreMainPlacement(&wndMin));
        EXPECT_FALSE(wndMin.IsIconic());
        CRect rectNow;
        wndMin.GetWindowRect(&rectNow);
        EXPECT_EQ(rectNow, rectStored);
        wndMin.DestroyWindow();
    }

    // Wholly off but maximised: the frame is maximised, its own normal place kept.
    CWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, rectOwn));
    ASSERT_TRUE(m_app->WriteMainPlacement(CRect(w.left - 3000, w.top - 3000, w.left - 2600, w.top - 2700), 0,
                                          SW_SHOWMAXIMIZED));
    EXPECT_TRUE(m_app->RestoreMainPlacement(&wnd));
    EXPECT_TRUE(wnd.IsZoomed());
    WINDOWPLACEMENT wp = {sizeof(wp)};
    wnd.GetWindowPlacement(&wp);
    CRect rectNormal(wp.rcNormalPosition);
    rectNormal.OffsetRect(w.TopLeft());
    EXPECT_EQ(rectNormal, rectOwn);
    wnd.DestroyWindow();
}

// SaveState writes the frame's placement; a minimised frame is stored as a normal one, a
// maximised one as maximised. A new application restores it through LoadState.
TEST_F(AppTest, FramePlacementSurvivesSaveAndLoad)
{
    const CRect rectWork = WorkArea();
    const CRect rectFrame(rectWork.left + 40, rectWork.top + 30, rectWork.left + 440, rectWork.top + 330);
    CQVTPFrameWnd frame;
    ASSERT_TRUE(CreateTopLevel(frame, rectFrame));

    frame.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(m_app->SaveState(NULL, &frame.m_Impl));
    CRect rect;
    int nFlags = 0, nShowCmd = 0;
    ASSERT_TRUE(m_app->ReadMainPlacement(rect, nFlags, nShowCmd));
    EXPECT_EQ(nShowCmd, SW_SHOWNORMAL);
    EXPECT_EQ(rect, rectFrame); // the normal rectangle, in screen coordinates

    frame.ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(m_app->SaveState(NULL, &frame.m_Impl));
    ASSERT_TRUE(m_app->ReadMainPlacement(rect, nFlags, nShowCmd));
    EXPECT_EQ(nShowCmd, SW_SHOWMAXIMIZED);

    // Restore onto a frame that sits elsewhere, normal.
    frame.ShowWindow(SW_RESTORE);
    frame.MoveWindow(0, 0, 100, 100);
    m_app.reset(new TestApp);
    m_app->SetRegistryKey(_T("VORNA-Tests"));
    ASSERT_TRUE(m_app->LoadState(NULL, &frame.m_Impl));
    EXPECT_TRUE(frame.IsZoomed());
    WINDOWPLACEMENT wp = {sizeof(wp)};
    frame.GetWindowPlacement(&wp);
    CRect rectNormal(wp.rcNormalPosition);
    rectNormal.OffsetRect(rectWork.TopLeft());
    EXPECT_EQ(rectNormal, rectFrame);

    // Without the switch the stored placement stays unused.
    frame.ShowWindow(SW_RESTORE);
    frame.MoveWindow(0, 0, 100, 100);
    m_app->m_bRestoreMainPlacement = FALSE;
    ASSERT_TRUE(m_app->LoadState(NULL, &frame.m_Impl));
    EXPECT_FALSE(frame.IsZoomed());
    frame.DestroyWindow();
}
