// The floating frame in the docking layout: the archive round trip (maximized and rolled-up
// frames keep their full place), a doctored archive, frames off every monitor, the bar
// registry, and a loaded frame whose bar is gone.
#include <gtest/gtest.h>

#include <afxframe.h>

#include <climits>
#include <vector>

#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPTabbedControlBar.h"
#include "qvtp_test_frame.h"

namespace {

using qvtp_test::TestBar;

class CountedFrame : public CQVTPMiniFrameWnd
{
public:
    CountedFrame() { ++s_nLive; }
    ~CountedFrame() override { --s_nLive; }
    static int s_nLive;
};
int CountedFrame::s_nLive = 0;

class MiniFrameStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pSite = new CQVTPFrameWnd;
        ASSERT_TRUE(pSite->CreateEx(0, qvtp_test::PlainWindowClass(), _T("site"), WS_POPUP, 0, 0, 400, 300, NULL,
                                    NULL));
        CQVTPMiniFrameWnd::LoadParent = pSite;
    }
    void TearDown() override
    {
        CQVTPMiniFrameWnd::LoadParent = NULL;
        pSite->DestroyWindow(); // frees itself
    }
    // A frame of the site at (100, 100), 200 x 150, hosting the bar (id 77) when given.
    CountedFrame* MakeFrame(TestBar* pBar)
    {
        CountedFrame* pMini = new CountedFrame;
        if (!pMini->CreateEx(0, _T(""), WS_POPUP, CRect(100, 100, 300, 250), pSite))
            return NULL;
        if (pBar != NULL)
        {
            pBar->CreateEx(0, qvtp_test::PlainWindowClass(), _T("bar"), WS_CHILD, 0, 0, 50, 20, pMini->m_hWnd,
                           reinterpret_cast<HMENU>(77));
            pMini->AddControlBar(pBar);
        }
        return pMini;
    }
    static void Store(CQVTPMiniFrameWnd& mini, CMemFile& file)
    {
        CArchive ar(&file, CArchive::store);
        mini.Serialize(ar);
        ar.Close();
        file.SeekToBegin();
    }
    // Reads into a new frame; null when the archive was refused.
    static CountedFrame* Load(CMemFile& file)
    {
        CountedFrame* pMini = new CountedFrame;
        CArchive ar(&file, CArchive::load);
        try
        {
            pMini->Serialize(ar);
        }
        catch (CArchiveException* e)
        {
            e->Delete();
            delete pMini;
            return NULL;
        }
        return pMini;
    }
    CQVTPFrameWnd* pSite = nullptr;
};

TEST_F(MiniFrameStateTest, MaximizedAndRolledUpFramesKeepTheirFullPlace)
{
    TestBar bar;
    CountedFrame* pMini = MakeFrame(&bar);
    ASSERT_NE(pMini, nullptr);
    pMini->SetCaptionButtonFlags(CQVTPMiniFrameWnd::CaptionClose | CQVTPMiniFrameWnd::CaptionMenu);
    pMini->SetPinned(TRUE);
    pMini->Maximize();

    CMemFile file;
    Store(*pMini, file);
    CountedFrame* pLoaded = Load(file);
    ASSERT_NE(pLoaded, nullptr);
    CRect rect;
    pLoaded->GetWindowRect(rect);
    EXPECT_EQ(rect, CRect(100, 100, 300, 250)); // the restore place, not the work area
    EXPECT_EQ(pLoaded->GetHostedBarID(), 77u);
    EXPECT_EQ(pLoaded->GetCaptionButtonFlags(), 0x12u);
    EXPECT_FALSE(pLoaded->IsWindowVisible());
    EXPECT_EQ(pLoaded->m_hDockSite, pSite->m_hWnd);
    pLoaded->DestroyWindow();

    // Rolled up: the height before rolling.
    pMini->RestoreFromMaximized();
    bar.SetControlBarStyle(CQVTPBaseControlBar::BarCanFloat | CQVTPBaseControlBar::BarCanClose |
                           CQVTPMiniFrameWnd::BarRollUp);
    pMini->SetRollUpTimer();
    pMini->SetPinned(FALSE);
    qvtp_test::ScriptedInput input;
    input.m_pt = CPoint(700, 700);
    pMini->SendMessage(WM_TIMER, CQVTPMiniFrameWnd::RollUpTimerId);
    ASSERT_TRUE(pMini->IsRolledUp());
    CMemFile file2;
    Store(*pMini, file2);
    pLoaded = Load(file2);
    ASSERT_NE(pLoaded, nullptr);
    pLoaded->GetWindowRect(rect);
    EXPECT_EQ(rect, CRect(100, 100, 300, 250));
    pLoaded->DestroyWindow();

    pMini->RemoveControlBar(&bar, FALSE, FALSE);
    bar.DestroyWindow();
    pMini->DestroyWindow();
    EXPECT_EQ(CountedFrame::s_nLive, 0);
}

TEST_F(MiniFrameStateTest, FrameWithoutABarWritesIdZero)
{
    CountedFrame* pMini = MakeFrame(NULL);
    ASSERT_NE(pMini, nullptr);
    CMemFile file;
    Store(*pMini, file);
    // style, rect (16 bytes), visible, then the bar id
    ASSERT_GE(file.GetLength(), 28u);
    const BYTE* pData = file.Detach();
    int nBarID = -1;
    memcpy(&nBarID, pData + 4 + 16 + 4, 4);
    EXPECT_EQ(nBarID, 0);
    free(const_cast<BYTE*>(pData));
    pMini->DestroyWindow();
}

// Writes the six fields as a doctored file would.
void WriteFields(CMemFile& file, DWORD dwStyle, const RECT& rect, int nVisible, int nBarID, DWORD dwFlags)
{
    CArchive ar(&file, CArchive::store);
    ar << dwStyle << rect << nVisible << nBarID << dwFlags << 0;
    ar.Close();
    file.SeekToBegin();
}

TEST_F(MiniFrameStateTest, DoctoredStyleAndFlagsAreCutToAFloatingFramesBits)
{
    CMemFile file;
    WriteFields(file, WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_POPUP | MFS_SYNCACTIVE | WS_DISABLED,
                CRect(50, 50, 200, 150), 1, 5, 0xFFFFFFFF);
    CountedFrame* pLoaded = Load(file);
    ASSERT_NE(pLoaded, nullptr);
    const DWORD dwStyle = pLoaded->GetStyle();
    EXPECT_EQ(dwStyle & (WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_DISABLED), 0u);
    EXPECT_EQ(dwStyle & (WS_POPUP | MFS_SYNCACTIVE), static_cast<DWORD>(WS_POPUP | MFS_SYNCACTIVE));
    EXPECT_EQ(pLoaded->GetCaptionButtonFlags(), 0x1Fu);
    pLoaded->DestroyWindow();
    EXPECT_EQ(CountedFrame::s_nLive, 0);
}

TEST_F(MiniFrameStateTest, FrameOffEveryMonitorComesBackAndAShortArchiveIsRefused)
{
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    CMemFile file;
    WriteFields(file, WS_POPUP, CRect(-5000, -5000, -4800, -4900), 0, 5, 2);
    CountedFrame* pLoaded = Load(file);
    ASSERT_NE(pLoaded, nullptr);
    CRect rect, rectInter;
    pLoaded->GetWindowRect(rect);
    EXPECT_TRUE(rectInter.IntersectRect(rect, rectWork)) << rect.left << "," << rect.top;
    EXPECT_FALSE(pLoaded->IsWindowVisible()); // read as invisible, stays hidden
    pLoaded->DestroyWindow();

    // Style and half a rectangle: the end of the file, and no window left behind.
    CMemFile shortFile;
    {
        CArchive ar(&shortFile, CArchive::store);
        ar << static_cast<DWORD>(WS_POPUP) << 10 << 10;
        ar.Close();
    }
    shortFile.SeekToBegin();
    EXPECT_EQ(Load(shortFile), nullptr);
    EXPECT_EQ(CountedFrame::s_nLive, 0);
}

// A stored size no user could give a window is damage: empty, inverted, wider or taller than
// the system lets a window be sized (a frame 2^31 pixels wide took seconds to paint), or out
// of int range. Coordinates far off the screen only move the frame onto it.
TEST_F(MiniFrameStateTest, SizesAWindowCannotHaveAreRefused)
{
    const int cxMax = ::GetSystemMetrics(SM_CXMAXTRACK);
    const int cyMax = ::GetSystemMetrics(SM_CYMAXTRACK);
    ASSERT_GT(cxMax, 200);
    ASSERT_GT(cyMax, 200);
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    const struct
    {
        CRect stored;
        bool taken;
        CSize size; // of the loaded frame
    } cases[] = {
        {CRect(50, 50, 50, 150), false, CSize()},                 // no width
        {CRect(50, 150, 200, 50), false, CSize()},                // upside down
        {CRect(INT_MIN, 0, INT_MAX, 100), false, CSize()},        // wider than int
        {CRect(0, 0, cxMax + 1, 100), false, CSize()},            // one pixel too wide
        {CRect(0, 0, 100, cyMax + 1), false, CSize()},            // one pixel too tall
        {CRect(2000000000, 50, 2000000200, 150), true, CSize(200, 100)}, // far right: moved
        {CRect(40, 30, 240, 130), true, CSize(200, 100)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stored.left << "," << c.stored.top << "," << c.stored.right << ","
                                        << c.stored.bottom);
        CMemFile file;
        WriteFields(file, WS_POPUP, c.stored, 1, 5, 2);
        CountedFrame* pLoaded = Load(file);
        EXPECT_EQ(pLoaded != nullptr, c.taken);
        if (pLoaded == nullptr)
            continue;
        CRect rect, rectInter;
        pLoaded->GetWindowRect(rect);
        EXPECT_EQ(rect.Size(), c.size);
        EXPECT_TRUE(rectInter.IntersectRect(rect, rectWork)) << rect.left << "," << rect.top;
        pLoaded->DestroyWindow();
    }
    EXPECT_EQ(CountedFrame::s_nLive, 0);
}

TEST_F(MiniFrameStateTest, LoadedFrameWhoseBarIsGoneDestroysItself)
{
    CMemFile file;
    WriteFields(file, WS_POPUP, CRect(50, 50, 200, 150), 1, 4242, 2);
    CountedFrame* pLoaded = Load(file);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(CountedFrame::s_nLive, 1);
    pLoaded->RestoreDockState(&pSite->m_dockManager);
    EXPECT_EQ(CountedFrame::s_nLive, 0);
}

TEST_F(MiniFrameStateTest, FloatingBarsAreFoundByIdWhileHosted)
{
    TestBar bar;
    CountedFrame* pMini = MakeFrame(&bar);
    ASSERT_NE(pMini, nullptr);
    EXPECT_EQ(CQVTPMiniFrameWnd::LookupFloatingBar(77), &bar);
    pMini->RemoveControlBar(&bar, FALSE, TRUE);
    EXPECT_EQ(CQVTPMiniFrameWnd::LookupFloatingBar(77), nullptr);
    pMini->DestroyWindow();
}

// A tabbed pane standing in for the panes component: its tabs are the given windows.
class TabsStandIn : public CQVTPBaseTabbedBar
{
public:
    CWnd* GetTabWnd(int nTab) const override
    {
        return nTab < static_cast<int>(m_tabs.size()) ? m_tabs[static_cast<size_t>(nTab)] : NULL;
    }
    std::vector<CWnd*> m_tabs;
};

TEST_F(MiniFrameStateTest, TabbedPaneWithoutAnIdRegistersItsTabsUnderTheirIds)
{
    auto Make = [this](CQVTPControlBar& bar, int nID) {
        return bar.CreateEx(0, qvtp_test::PlainWindowClass(), _T(""), WS_CHILD, 0, 0, 10, 10, pSite->m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID)));
    };
    TabsStandIn tabbed;
    TestBar first, second, anonymous, plain;
    ASSERT_TRUE(Make(tabbed, -1));
    ASSERT_TRUE(Make(first, 71));
    ASSERT_TRUE(Make(second, 72));
    ASSERT_TRUE(Make(anonymous, -1));
    ASSERT_TRUE(Make(plain, -1));
    tabbed.m_tabs = {&first, &anonymous, &second};

    EXPECT_FALSE(CQVTPMiniFrameWnd::RegisterFloatingBar(&plain, TRUE)) << "no id, no tabs";
    EXPECT_TRUE(CQVTPMiniFrameWnd::RegisterFloatingBar(&tabbed, TRUE));
    EXPECT_EQ(CQVTPMiniFrameWnd::LookupFloatingBar(71), &first);
    EXPECT_EQ(CQVTPMiniFrameWnd::LookupFloatingBar(72), &second);
    EXPECT_EQ(CQVTPMiniFrameWnd::LookupFloatingBar(static_cast<UINT>(-1)), nullptr);
    CObList lstBars;
    CQVTPMiniFrameWnd::CollectFloatingBars(lstBars);
    EXPECT_EQ(lstBars.GetCount(), 2);
    EXPECT_NE(lstBars.Find(&first), nullptr);
    EXPECT_NE(lstBars.Find(&second), nullptr);

    EXPECT_TRUE(CQVTPMiniFrameWnd::RegisterFloatingBar(&tabbed, FALSE));
    EXPECT_EQ(CQVTPMiniFrameWnd::LookupFloatingBar(71), nullptr);
    EXPECT_EQ(CQVTPMiniFrameWnd::LookupFloatingBar(72), nullptr);
}

// Records the settings requests it gets.
class RecordingBar : public TestBar
{
public:
    BOOL SaveState(LPCTSTR lpszSection, int nID, int nIndex) override
    {
        m_calls.push_back(CString(_T("save ")) + lpszSection + Numbers(nID, nIndex));
        return TRUE;
    }
    BOOL LoadState(LPCTSTR lpszSection, int nID, int nIndex) override
    {
        m_calls.push_back(CString(_T("load ")) + lpszSection + Numbers(nID, nIndex));
        return TRUE;
    }
    static CString Numbers(int nID, int nIndex)
    {
        CString str;
        str.Format(_T(" %d %d"), nID, nIndex);
        return str;
    }
    std::vector<CString> m_calls;
};

TEST_F(MiniFrameStateTest, SettingsGoToTheBarAndAMaximizedFrameIsRestoredFirst)
{
    RecordingBar bar;
    CountedFrame* pMini = new CountedFrame;
    ASSERT_TRUE(pMini->CreateEx(0, _T(""), WS_POPUP, CRect(100, 100, 300, 250), pSite));
    ASSERT_TRUE(bar.CreateEx(0, qvtp_test::PlainWindowClass(), _T("bar"), WS_CHILD, 0, 0, 50, 20, pMini->m_hWnd,
                             reinterpret_cast<HMENU>(78)));
    pMini->AddControlBar(&bar);
    pMini->Maximize();
    ASSERT_TRUE(pMini->IsMaximized());
    EXPECT_TRUE(pMini->SaveState(_T("Layout"), 5));
    EXPECT_FALSE(pMini->IsMaximized());
    CRect rect;
    pMini->GetWindowRect(rect);
    EXPECT_EQ(rect, CRect(100, 100, 300, 250));
    EXPECT_TRUE(pMini->LoadState(_T("Layout"), 6));
    ASSERT_EQ(bar.m_calls.size(), 2u);
    EXPECT_EQ(bar.m_calls[0], CString(_T("save Layout 5 -1")));
    EXPECT_EQ(bar.m_calls[1], CString(_T("load Layout 6 -1")));

    // Without a bar there is nothing to do, and nothing fails.
    pMini->RemoveControlBar(&bar, FALSE, TRUE);
    EXPECT_TRUE(pMini->SaveState(_T("Layout"), 5));
    EXPECT_TRUE(pMini->LoadState(_T("Layout"), 5));
    EXPECT_EQ(bar.m_calls.size(), 2u);
    pMini->DestroyWindow();
}

} // namespace

namespace {

// Floats into a counted frame of the site.
class CountedFloatingBar : public TestBar
{
public:
    CQVTPMiniFrameWnd* CreateFloatingFrame(const CRect& rectScreen) override
    {
        CountedFrame* pFrame = new CountedFrame;
        if (!pFrame->CreateEx(0, _T(""), WS_POPUP, rectScreen, m_pSite))
        {
            delete pFrame;
            return NULL;
        }
        return pFrame;
    }
    CFrameWnd* m_pSite = NULL;
};

TEST_F(MiniFrameStateTest, LoadedFrameFloatsABarThatHasNoFrameAndTakesIt)
{
    // The bar sits in the site, in no floating frame, remembered visible.
    CountedFloatingBar bar;
    bar.m_pSite = pSite;
    bar.SetDockSite(pSite);
    ASSERT_TRUE(bar.CreateIn(pSite, 77));
    pSite->m_dockManager.AddControlBar(&bar);

    CMemFile file;
    WriteFields(file, WS_POPUP, CRect(50, 50, 250, 150), 1, 77, CQVTPMiniFrameWnd::CaptionClose);
    CountedFrame* pLoaded = Load(file);
    ASSERT_NE(pLoaded, nullptr);
    pLoaded->RestoreDockState(&pSite->m_dockManager);
    // Floated on the way (a second frame), then taken over by the loaded frame.
    ASSERT_EQ(bar.GetParent(), pLoaded);
    EXPECT_EQ(pLoaded->GetControlBar(), &bar);
    EXPECT_EQ(bar.GetParentMiniFrame(), pLoaded);
    EXPECT_NE(pLoaded->FindCaptionButton(20), nullptr);
    // The client area fits the bar's 100 x 26.
    CRect rectClient;
    pLoaded->GetClientRect(rectClient);
    EXPECT_EQ(rectClient.Size(), CSize(100, 26));
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    // The frame made by floating went away empty; the loaded one stays.
    EXPECT_EQ(CountedFrame::s_nLive, 1);
    pLoaded->RemoveControlBar(&bar, TRUE);
    EXPECT_EQ(CountedFrame::s_nLive, 0);
    pSite->m_dockManager.RemoveControlBar(&bar);
}

} // namespace
