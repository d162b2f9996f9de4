// Page transitions: the step arithmetic of each effect and the frames painted from the
// page snapshots. Ticks are driven by hand; the 10 ms timer never gets a message loop.
#include "lock_holder.h"

#include <gtest/gtest.h>

#include "QVTPPageTransition.h"
#include "QVTPRegisteredMessages.h"
#include "test_support.h"

#include <afxmt.h>

#include <functional>
#include <vector>

using namespace qvtp_test;

namespace
{
const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);

class Transition : public CQVTPPageTransitionManager
{
public:
    void OnTransitionDone() override { done++; }
    void OnTransitionStep() override
    {
        if (!frozen)
            CQVTPPageTransitionManager::OnTransitionStep();
    }
    void SetPos(int n) { m_nPos = n; }
    int done = 0;
    bool frozen = false; // the timer's ticks change nothing
};

// A host at (0, 0), 600 x 400, with pages of 400 x 300 at (50, 40) in solid colours.
class PageTransitionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, SolidClass(RGB(128, 128, 128)), _T("host"), WS_POPUP, 0, 0, 600,
                                  400, NULL, NULL));
        COLORREF colours[3] = {kRed, kBlue, kGreen};
        for (int i = 0; i < 3; i++)
            ASSERT_TRUE(pages[i].CreateEx(0, SolidClass(colours[i]), _T(""), WS_CHILD | (i == 0 ? WS_VISIBLE : 0),
                                          CRect(50, 40, 450, 340), &host, 10 + i));
    }
    void TearDown() override { host.DestroyWindow(); }

    // Ticks until the transition ends; answers how many ticks it took in all, counting
    // the one taken at the start.
    int RunToEnd(Transition& t, int limit = 10000)
    {
        int n = 1;
        while (t.IsTransitionRunning() && n < limit)
        {
            t.OnTransitionStep();
            n++;
        }
        return n;
    }

    // The colour of a frame pixel painted at the origin of a page-sized bitmap.
    static std::vector<COLORREF> Paint(Transition& t, std::initializer_list<CPoint> points)
    {
        CDC dc;
        dc.CreateCompatibleDC(NULL);
        CBitmap bmp;
        HDC hdcScreen = ::GetDC(NULL);
        bmp.Attach(::CreateCompatibleBitmap(hdcScreen, 400, 300));
        ::ReleaseDC(NULL, hdcScreen);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 400, 300, RGB(1, 2, 3));
        t.DrawTransition(&dc, TRUE);
        std::vector<COLORREF> out;
        for (const CPoint& pt : points)
            out.push_back(dc.GetPixel(pt));
        dc.SelectObject(pOld);
        return out;
    }

    CWnd host;
    CWnd pages[3];
};
} // namespace

TEST_F(PageTransitionTest, HorizontalSlideSteps)
{
    Transition t;
    t.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_SLIDE, 300);
    ASSERT_TRUE(t.StartTransition(host.m_hWnd, &pages[0], &pages[1]));
    // (400 * 10) / 300 = 13 pixels a tick; the first tick runs at once.
    EXPECT_EQ(13, t.GetStep());
    EXPECT_EQ(400, t.GetEndPosition());
    EXPECT_EQ(13, t.GetPosition());
    EXPECT_EQ(CRect(50, 40, 450, 340), t.GetPageRect());
    EXPECT_EQ(2, t.GetSnapshots().GetCount());
    EXPECT_EQ(CSize(400, 300), t.GetSnapshots().GetImageSize());
    EXPECT_FALSE((pages[0].GetStyle() & WS_VISIBLE)); // the real page is hidden
    EXPECT_TRUE(t.IsTransitionRunning());

    // 13 * 30 = 390 < 400 <= 13 * 31: 31 ticks, the end reported once.
    EXPECT_EQ(31, RunToEnd(t));
    EXPECT_EQ(1, t.done);
    EXPECT_TRUE(t.GetPageRect().IsRectEmpty());
    EXPECT_EQ(0, t.GetSnapshots().GetCount());
    EXPECT_FALSE((pages[0].GetStyle() & WS_VISIBLE)); // showing the new page is the caller's
}

TEST_F(PageTransitionTest, BackwardSlideCountsDown)
{
    Transition t;
    t.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_SLIDE, 300);
    ASSERT_TRUE(t.StartTransition(host.m_hWnd, &pages[0], &pages[1], TRUE));
    EXPECT_EQ(-13, t.GetStep());
    EXPECT_EQ(400 - 13, t.GetPosition());
    EXPECT_EQ(31, RunToEnd(t));
    EXPECT_EQ(1, t.done);
}

TEST_F(PageTransitionTest, StepsOfEachEffect)
{
    struct Case
    {
        int effect, duration;
        CSize margins;
        int step, end, ticks;
    } cases[] = {
        {QVTP_PAGE_TRANSITION_FADE, 300, CSize(0, 0), 8, 255, 32},       // 2550 / 300; 8 * 32 = 256
        {QVTP_PAGE_TRANSITION_POP, 300, CSize(0, 0), 10, 300, 30},       // min(400, 300) * 10 / 300
        {QVTP_PAGE_TRANSITION_SLIDE_VERT, 300, CSize(0, 0), 10, 300, 30}, // height 300
        {QVTP_PAGE_TRANSITION_SLIDE, 5000, CSize(0, 0), 1, 400, 400},    // 4000 / 5000 = 0: at least 1
        {QVTP_PAGE_TRANSITION_SLIDE, 300, CSize(40, 10), 12, 360, 30},   // snapshots 360 x 290
    };
    for (const Case& c : cases)
    {
        pages[0].ShowWindow(SW_SHOW);
        Transition t;
        t.SetPageTransitionEffect(c.effect, c.duration);
        ASSERT_TRUE(t.StartTransition(host.m_hWnd, &pages[0], &pages[1], FALSE, c.margins)) << c.effect;
        EXPECT_EQ(c.step, t.GetStep()) << c.effect << " " << c.duration;
        EXPECT_EQ(c.end, t.GetEndPosition()) << c.effect << " " << c.duration;
        EXPECT_EQ(c.ticks, RunToEnd(t)) << c.effect << " " << c.duration;
    }
}

TEST_F(PageTransitionTest, SlideThroughEveryPageOrOnlyTheFarthest)
{
    CArray<CWnd*> list;
    for (CWnd& p : pages)
        list.Add(&p);
    Transition every, farthest;
    every.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_SLIDE, 300);
    ASSERT_TRUE(every.StartTransitionWithPages(host.m_hWnd, list));
    EXPECT_EQ(3, every.GetSnapshots().GetCount());
    EXPECT_EQ(800, every.GetEndPosition());
    EXPECT_EQ(26, every.GetStep()); // 8000 / 300

    pages[0].ShowWindow(SW_SHOW);
    farthest.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_SLIDE_FARTHEST, 300);
    ASSERT_TRUE(farthest.StartTransitionWithPages(host.m_hWnd, list));
    EXPECT_EQ(2, farthest.GetSnapshots().GetCount());
    EXPECT_EQ(400, farthest.GetEndPosition());
    // The farthest page (green) comes in second.
    farthest.SetPos(400 - 1);
    std::vector<COLORREF> px = Paint(farthest, {CPoint(200, 150)});
    EXPECT_EQ(kGreen, px[0]);
}

TEST_F(PageTransitionTest, NothingToAnimate)
{
    struct Case
    {
        const char* what;
        int effect, duration;
        int nPages;
    } cases[] = {
        {"effect 0", QVTP_PAGE_TRANSITION_NONE, 300, 2},
        {"duration 0", QVTP_PAGE_TRANSITION_SLIDE, 0, 2},
        {"one page", QVTP_PAGE_TRANSITION_SLIDE, 300, 1},
    };
    for (const Case& c : cases)
    {
        Transition t;
        t.SetPageTransitionEffect(c.effect, c.duration);
        CArray<CWnd*> list;
        for (int i = 0; i < c.nPages; i++)
            list.Add(&pages[i]);
        EXPECT_FALSE(t.StartTransitionWithPages(host.m_hWnd, list)) << c.what;
        EXPECT_TRUE((pages[0].GetStyle() & WS_VISIBLE)) << c.what;
        EXPECT_FALSE(t.IsTransitionRunning()) << c.what;
        EXPECT_EQ(0, t.done) << c.what;
    }
    Transition t;
    t.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_SLIDE, 300);
    EXPECT_FALSE(t.StartTransition(NULL, &pages[0], &pages[1]));
}

TEST_F(PageTransitionTest, SnapshotThatCannotBeMadeLeavesTheHostDrawing)
{
    // Margins as large as the page leave nothing to capture.
    Transition t;
    t.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_SLIDE, 300);
    EXPECT_FALSE(t.StartTransition(host.m_hWnd, &pages[0], &pages[1], FALSE, CSize(400, 0)));
    EXPECT_TRUE((pages[0].GetStyle() & WS_VISIBLE));
    // Drawing of the host was resumed: an invalidated host gets its paint message queued.
    ::ValidateRect(host.m_hWnd, NULL);
    ::InvalidateRect(host.m_hWnd, NULL, TRUE);
    RECT rc;
    EXPECT_TRUE(::GetUpdateRect(host.m_hWnd, &rc, FALSE));
    // WM_SETREDRAW FALSE clears WS_VISIBLE; resumed drawing restores it.
    EXPECT_TRUE((host.GetStyle() & WS_VISIBLE) != 0);
}

TEST_F(PageTransitionTest, RestartStopsTheFirstWithoutDone)
{
    Transition t;
    t.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_FADE, 300);
    ASSERT_TRUE(t.StartTransition(host.m_hWnd, &pages[0], &pages[1]));
    t.OnTransitionStep();
    EXPECT_EQ(16, t.GetPosition());
    pages[1].ShowWindow(SW_SHOW);
    ASSERT_TRUE(t.StartTransition(host.m_hWnd, &pages[1], &pages[2]));
    EXPECT_EQ(0, t.done);
    EXPECT_EQ(8, t.GetPosition());
    t.EndTransition();
    EXPECT_EQ(0, t.done);
    EXPECT_FALSE(t.IsTransitionRunning());
    EXPECT_EQ(0, t.GetPosition());
}

// The timer map is guarded by the toolkit's shared lock: while another thread holds it, a
// transition cannot enter its timer, so it starts only after that thread let go.
TEST_F(PageTransitionTest, TimerMapWaitsForTheSharedLock)
{
    CLockHolder holder(qvtpPageTransitionTimersLock);
    ASSERT_TRUE(holder.WaitUntilTaken());

    Transition t;
    t.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_SLIDE, 300);
    ASSERT_TRUE(t.StartTransition(host.m_hWnd, &pages[0], &pages[1]));
    EXPECT_TRUE(holder.Released());
    EXPECT_EQ(13, t.GetPosition());
    t.EndTransition();
}

TEST_F(PageTransitionTest, FramesFromTheSnapshots)
{
    // Slide at 100: the old page (red) moved 100 to the left, the new (blue) follows.
    Transition slide;
    slide.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_SLIDE, 300);
    ASSERT_TRUE(slide.StartTransition(host.m_hWnd, &pages[0], &pages[1]));
    slide.SetPos(100);
    std::vector<COLORREF> px = Paint(slide, {CPoint(0, 10), CPoint(299, 10), CPoint(300, 10), CPoint(399, 299)});
    EXPECT_EQ(kRed, px[0]);
    EXPECT_EQ(kRed, px[1]);
    EXPECT_EQ(kBlue, px[2]);
    EXPECT_EQ(kBlue, px[3]);

    // Vertical slide at 50: the boundary is at row 250.
    pages[0].ShowWindow(SW_SHOW);
    Transition vert;
    vert.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_SLIDE_VERT, 300);
    ASSERT_TRUE(vert.StartTransition(host.m_hWnd, &pages[0], &pages[1]));
    vert.SetPos(50);
    px = Paint(vert, {CPoint(10, 249), CPoint(10, 250)});
    EXPECT_EQ(kRed, px[0]);
    EXPECT_EQ(kBlue, px[1]);

    // Zoom at half way: the new page covers 200 x 150 around the centre (100..300, 75..225).
    pages[0].ShowWindow(SW_SHOW);
    Transition pop;
    pop.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_POP, 300);
    ASSERT_TRUE(pop.StartTransition(host.m_hWnd, &pages[0], &pages[1]));
    pop.SetPos(150);
    px = Paint(pop, {CPoint(99, 150), CPoint(100, 150), CPoint(299, 224), CPoint(300, 150), CPoint(200, 74)});
    EXPECT_EQ(kRed, px[0]);
    EXPECT_EQ(kBlue, px[1]);
    EXPECT_EQ(kBlue, px[2]);
    EXPECT_EQ(kRed, px[3]);
    EXPECT_EQ(kRed, px[4]);

    // Fade at 128: red drawn with 127 over the background, then blue with 128 over that.
    pages[0].ShowWindow(SW_SHOW);
    Transition fade;
    fade.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_FADE, 300);
    ASSERT_TRUE(fade.StartTransition(host.m_hWnd, &pages[0], &pages[1]));
    fade.SetPos(128);
    px = Paint(fade, {CPoint(200, 150)});
    // Background (1, 2, 3); red at 127/255: r = 255 * 127/255 + 1 * 128/255 = 127.5,
    // b = 3 * 128/255 = 1.5; then blue at 128/255: r = 127.5 * 127/255 = 63.5,
    // b = 255 * 128/255 + 1.5 * 127/255 = 128.7.
    EXPECT_NEAR(63, GetRValue(px[0]), 2);
    EXPECT_NEAR(0, GetGValue(px[0]), 2);
    EXPECT_NEAR(129, GetBValue(px[0]), 2);

    // The frame painted in host coordinates lands on the page rectangle only.
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap bmp;
    HDC hdcScreen = ::GetDC(NULL);
    bmp.Attach(::CreateCompatibleBitmap(hdcScreen, 600, 400));
    ::ReleaseDC(NULL, hdcScreen);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 600, 400, RGB(1, 2, 3));
    slide.DrawTransition(&dc, FALSE);
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(49, 100));
    EXPECT_EQ(kRed, dc.GetPixel(50, 40));
    EXPECT_EQ(kBlue, dc.GetPixel(449, 339));
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(450, 339));
    dc.SelectObject(pOld);
}

namespace
{
// A host that paints the running transition, as page-switching windows do.
class PaintingHost : public CWnd
{
public:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        if (pTransition != NULL && pTransition->IsTransitionRunning())
            pTransition->DrawTransition(&dc, FALSE);
    }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, RGB(128, 128, 128));
        return TRUE;
    }
    Transition* pTransition = NULL;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PaintingHost, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void Pump(DWORD ms, const std::function<bool()>& until)
{
    DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms && !until())
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        ::Sleep(1);
    }
}
} // namespace

// The thread timer drives the frames to the end; the host paints them on screen.
// With QVTP_HOLD_MS set, a slow slide stays on screen that long (for a screenshot).
TEST(PageTransitionScreen, TimerDrivesFramesToTheEnd)
{
    PaintingHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), _T("host"),
                              WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 400, NULL, NULL));
    CWnd pages[2];
    const COLORREF colours[2] = {kRed, kBlue};
    for (int i = 0; i < 2; i++)
        ASSERT_TRUE(pages[i].CreateEx(0, SolidClass(colours[i]), _T(""), WS_CHILD | (i == 0 ? WS_VISIBLE : 0),
                                      CRect(50, 40, 450, 340), &host, 10 + i));
    host.UpdateWindow();

    Transition t;
    host.pTransition = &t;
    t.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_SLIDE, 300);
    ASSERT_TRUE(t.StartTransition(host.m_hWnd, &pages[0], &pages[1]));
    Pump(5000, [&]() { return t.done != 0; });
    EXPECT_EQ(1, t.done);
    EXPECT_FALSE(t.IsTransitionRunning());

    // A frame on screen: stopped at 100 pixels, red then blue from x = 350 of the host.
    pages[0].ShowWindow(SW_SHOW);
    t.SetPageTransitionEffect(QVTP_PAGE_TRANSITION_SLIDE, 60000);
    ASSERT_TRUE(t.StartTransition(host.m_hWnd, &pages[0], &pages[1]));
    t.SetPos(100);
    host.RedrawWindow();
    CClientDC dc(&host);
    EXPECT_EQ(kRed, dc.GetPixel(60, 100));
    EXPECT_EQ(kRed, dc.GetPixel(349, 100));
    EXPECT_EQ(kBlue, dc.GetPixel(350, 100));
    EXPECT_EQ(RGB(128, 128, 128), dc.GetPixel(460, 100));

    char szHold[16] = {};
    if (::GetEnvironmentVariableA("QVTP_HOLD_MS", szHold, sizeof(szHold)) > 0)
    {
        t.frozen = true;
        t.SetPos(180);
        host.RedrawWindow();
        Pump((DWORD)atoi(szHold), []() { return false; });
    }
    t.EndTransition();
    host.DestroyWindow();
}
