// Touch gestures: the configuration record and the WM_GESTURE dispatch. No touch input
// exists here: the gesture entry points are replaced by scripted ones.
#include <gtest/gtest.h>

#include "QVTPGestureConfig.h"
#include "QVTPWnd.h"
#include "test_support.h"

#include <vector>

namespace
{
// ---- Scripted entry points ------------------------------------------------------------------
// Handle n (1-based) answers script[n - 1]; handle 0 fails.
std::vector<GESTUREINFO> g_script;
std::vector<HGESTUREINFO> g_closed;
struct Feedback
{
    char kind; // 'B'egin, 'E'nd, 'U'pdate
    int a, b, c;
};
std::vector<Feedback> g_feedback;

BOOL WINAPI FakeGetGestureInfo(HGESTUREINFO h, PGESTUREINFO p)
{
    size_t n = (size_t)(ULONG_PTR)h;
    if (n == 0 || n > g_script.size() || p->cbSize != sizeof(GESTUREINFO))
        return FALSE;
    *p = g_script[n - 1];
    p->cbSize = sizeof(GESTUREINFO);
    return TRUE;
}
BOOL WINAPI FakeClose(HGESTUREINFO h)
{
    g_closed.push_back(h);
    return TRUE;
}
BOOL WINAPI FakeBegin(HWND) { g_feedback.push_back({'B', 0, 0, 0}); return TRUE; }
BOOL WINAPI FakeEnd(HWND, BOOL bAnimate) { g_feedback.push_back({'E', bAnimate, 0, 0}); return TRUE; }
BOOL WINAPI FakeUpdate(HWND, LONG x, LONG y, BOOL bInertia) { g_feedback.push_back({'U', (int)x, (int)y, bInertia}); return TRUE; }

UINT g_setCount, g_setSize;
GESTURECONFIG g_setEntries[8];
BOOL WINAPI FakeSetConfig(HWND, DWORD, UINT cIDs, PGESTURECONFIG p, UINT cbSize)
{
    g_setCount = cIDs;
    g_setSize = cbSize;
    for (UINT i = 0; i < cIDs && i < 8; i++)
        g_setEntries[i] = p[i];
    return TRUE;
}

// A window at screen (100, 100) that records its callbacks.
class TouchWnd : public CQVTPWnd
{
public:
    BOOL OnGestureZoom(const CPoint& pt, double f) override { return Record('Z', pt, f); }
    BOOL OnGesturePan(const CPoint& from, const CPoint& to, CSize& over) override
    {
        panFrom = from;
        over = overPan;
        return Record('P', to, 0);
    }
    BOOL OnGestureRotate(const CPoint& pt, double a) override { return Record('R', pt, a); }
    BOOL OnGestureTwoFingerTap(const CPoint& pt) override { return Record('T', pt, 0); }
    BOOL OnGesturePressAndTap(const CPoint& pt, long d) override { return Record('A', pt, (double)d); }

    BOOL Record(char k, const CPoint& pt, double v)
    {
        calls.push_back({k, pt, v});
        return handled;
    }
    struct Call
    {
        char kind;
        CPoint pt;
        double value;
    };
    std::vector<Call> calls;
    BOOL handled = TRUE;
    CSize overPan = CSize(0, 0);
    CPoint panFrom;
};

GESTUREINFO Gi(DWORD id, short x, short y, ULONGLONG args, DWORD flags = 0)
{
    GESTUREINFO g = {};
    g.cbSize = sizeof(g);
    g.dwID = id;
    g.dwFlags = flags;
    g.ptsLocation.x = x;
    g.ptsLocation.y = y;
    g.ullArguments = args;
    return g;
}

class GestureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = qvtpGestureManager;
        qvtpGestureManager.pfnGetGestureInfo = FakeGetGestureInfo;
        qvtpGestureManager.pfnCloseGestureInfoHandle = FakeClose;
        qvtpGestureManager.pfnBeginPanningFeedback = FakeBegin;
        qvtpGestureManager.pfnEndPanningFeedback = FakeEnd;
        qvtpGestureManager.pfnUpdatePanningFeedback = FakeUpdate;
        qvtpGestureManager.pfnSetGestureConfig = FakeSetConfig;
        g_script.clear();
        g_closed.clear();
        g_feedback.clear();
        ASSERT_TRUE(wnd.CreateEx(0, EnsureWindowClass(_T("QVTPGestureTest")), _T(""), WS_POPUP, 100, 100, 300, 200,
                                 NULL, NULL));
    }
    void TearDown() override
    {
        wnd.DestroyWindow();
        qvtpGestureManager.pfnGetGestureInfo = saved.pfnGetGestureInfo;
        qvtpGestureManager.pfnCloseGestureInfoHandle = saved.pfnCloseGestureInfoHandle;
        qvtpGestureManager.pfnBeginPanningFeedback = saved.pfnBeginPanningFeedback;
        qvtpGestureManager.pfnEndPanningFeedback = saved.pfnEndPanningFeedback;
        qvtpGestureManager.pfnUpdatePanningFeedback = saved.pfnUpdatePanningFeedback;
        qvtpGestureManager.pfnSetGestureConfig = saved.pfnSetGestureConfig;
    }
    // Dispatches the next scripted message; answers DispatchGesture's result.
    BOOL Send(const GESTUREINFO& g)
    {
        g_script.push_back(g);
        return wnd.DispatchGesture(&wnd, 0, (LPARAM)(ULONG_PTR)g_script.size());
    }
    HGESTUREINFO LastHandle() const { return (HGESTUREINFO)(ULONG_PTR)g_script.size(); }

    struct Saved
    {
        decltype(CQVTPGestureManager::pfnGetGestureInfo) pfnGetGestureInfo;
        decltype(CQVTPGestureManager::pfnCloseGestureInfoHandle) pfnCloseGestureInfoHandle;
        decltype(CQVTPGestureManager::pfnBeginPanningFeedback) pfnBeginPanningFeedback;
        decltype(CQVTPGestureManager::pfnEndPanningFeedback) pfnEndPanningFeedback;
        decltype(CQVTPGestureManager::pfnUpdatePanningFeedback) pfnUpdatePanningFeedback;
        decltype(CQVTPGestureManager::pfnSetGestureConfig) pfnSetGestureConfig;
        Saved& operator=(const CQVTPGestureManager& m)
        {
            pfnGetGestureInfo = m.pfnGetGestureInfo;
            pfnCloseGestureInfoHandle = m.pfnCloseGestureInfoHandle;
            pfnBeginPanningFeedback = m.pfnBeginPanningFeedback;
            pfnEndPanningFeedback = m.pfnEndPanningFeedback;
            pfnUpdatePanningFeedback = m.pfnUpdatePanningFeedback;
            pfnSetGestureConfig = m.pfnSetGestureConfig;
            return *this;
        }
    } saved;
    TouchWnd wnd;
};
} // namespace

// ---- Configuration -----------------------------------------------------------------------------
TEST(GestureConfig, DefaultsAndChanges)
{
    struct Entry
    {
        DWORD id, want, block;
    };
    auto check = [](const CQVTPGestureConfig& c, std::initializer_list<Entry> expected, const char* what) {
        ASSERT_EQ(5, c.GetCount()) << what;
        int i = 0;
        for (const Entry& e : expected)
        {
            EXPECT_EQ(e.id, c.GetEntries()[i].dwID) << what << " entry " << i;
            EXPECT_EQ(e.want, c.GetEntries()[i].dwWant) << what << " entry " << i;
            EXPECT_EQ(e.block, c.GetEntries()[i].dwBlock) << what << " entry " << i;
            i++;
        }
    };
    // Zoom, pan (vertical 2 + gutter 8 + inertia 16 = 0x1A; horizontal 4 blocked),
    // rotate blocked, two-finger tap, press-and-tap.
    CQVTPGestureConfig c;
    check(c, {{3, 1, 0}, {4, 0x1A, 0x04}, {5, 0, 1}, {6, 1, 0}, {7, 1, 0}}, "default");

    c.EnableZoom(FALSE);
    c.EnableRotate(TRUE);
    check(c, {{3, 0, 1}, {4, 0x1A, 0x04}, {5, 1, 0}, {6, 1, 0}, {7, 1, 0}}, "zoom off, rotate on");

    c.ConfigurePan(FALSE);
    check(c, {{3, 0, 1}, {4, 0, 0x1E}, {5, 1, 0}, {6, 1, 0}, {7, 1, 0}}, "pan off");
    c.ConfigurePan(TRUE, GC_PAN); // every option
    check(c, {{3, 0, 1}, {4, 0x1E, 0}, {5, 1, 0}, {6, 1, 0}, {7, 1, 0}}, "pan all");
    c.ConfigurePan(TRUE, GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY);
    check(c, {{3, 0, 1}, {4, 0x04, 0x1A}, {5, 1, 0}, {6, 1, 0}, {7, 1, 0}}, "pan horizontal");

    // A bit both wanted and blocked ends up in neither; unknown ids are refused.
    EXPECT_TRUE(c.Modify(GID_TWOFINGERTAP, 1, 1));
    EXPECT_EQ(0u, c.Find(GID_TWOFINGERTAP)->dwWant);
    EXPECT_EQ(0u, c.Find(GID_TWOFINGERTAP)->dwBlock);
    EXPECT_FALSE(c.Modify(GID_BEGIN, 1, 0));
    EXPECT_FALSE(c.Modify(42, 1, 0));
    EXPECT_EQ(nullptr, c.Find(42));
}

TEST_F(GestureTest, ConfigIsAppliedWithItsEntries)
{
    CQVTPGestureConfig c;
    EXPECT_TRUE(qvtpGestureManager.SetGestureConfig(wnd.m_hWnd, c));
    EXPECT_EQ(5u, g_setCount);
    EXPECT_EQ(12u, g_setSize);
    EXPECT_EQ(4u, g_setEntries[1].dwID);
    EXPECT_EQ(0x1Au, g_setEntries[1].dwWant);

    // Without the entry point (older systems) nothing is applied.
    qvtpGestureManager.pfnSetGestureConfig = NULL;
    EXPECT_FALSE(qvtpGestureManager.SetGestureConfig(wnd.m_hWnd, c));
}

// ---- Dispatch ------------------------------------------------------------------------------------
TEST_F(GestureTest, ZoomFactorAgainstThePreviousMessage)
{
    // Begin at screen (150, 160) = client (50, 60): remembered, passed on, not closed by us.
    EXPECT_TRUE(Send(Gi(GID_BEGIN, 150, 160, 0)));
    EXPECT_EQ(CPoint(50, 60), wnd.GetGestureLastPoint());
    EXPECT_TRUE(g_closed.empty());

    // The first zoom has a zero argument before it: not handled, no callback.
    EXPECT_TRUE(Send(Gi(GID_ZOOM, 150, 160, 200)));
    EXPECT_TRUE(wnd.calls.empty());
    EXPECT_EQ(200u, wnd.GetGestureLastArguments());

    // 300 / 200 = 1.5 at client (55, 65); handled: the handle is closed, FALSE.
    EXPECT_FALSE(Send(Gi(GID_ZOOM, 155, 165, 300)));
    ASSERT_EQ(1u, wnd.calls.size());
    EXPECT_EQ('Z', wnd.calls[0].kind);
    EXPECT_EQ(CPoint(55, 65), wnd.calls[0].pt);
    EXPECT_DOUBLE_EQ(1.5, wnd.calls[0].value);
    ASSERT_EQ(1u, g_closed.size());
    EXPECT_EQ(LastHandle(), g_closed[0]);

    // Only the low 32 bits count, taken as signed: 0xFFFFFFFF'00000096 / 300 = 0.5.
    EXPECT_FALSE(Send(Gi(GID_ZOOM, 155, 165, 0xFFFFFFFF00000096ull)));
    EXPECT_DOUBLE_EQ(0.5, wnd.calls.back().value);

    // A handler that declines: the message goes on, the handle stays open.
    wnd.handled = FALSE;
    EXPECT_TRUE(Send(Gi(GID_ZOOM, 155, 165, 300)));
    EXPECT_EQ(2u, g_closed.size());
}

TEST_F(GestureTest, EndForgetsTheSequence)
{
    Send(Gi(GID_BEGIN, 110, 120, 7));
    Send(Gi(GID_ZOOM, 110, 120, 100));
    EXPECT_TRUE(Send(Gi(GID_END, 130, 140, 0)));
    EXPECT_EQ(CPoint(-1, -1), wnd.GetGestureLastPoint());
    EXPECT_EQ(0u, wnd.GetGestureLastArguments());

    // The next sequence starts fresh: its first zoom is not compared with the old one.
    Send(Gi(GID_BEGIN, 200, 200, 0));
    EXPECT_EQ(CPoint(100, 100), wnd.GetGestureLastPoint());
    size_t before = wnd.calls.size();
    EXPECT_TRUE(Send(Gi(GID_ZOOM, 200, 200, 100)));
    EXPECT_EQ(before, wnd.calls.size());
}

TEST_F(GestureTest, PanDrivesTheBounceFeedback)
{
    Send(Gi(GID_BEGIN, 150, 150, 0));
    // Pan begin: feedback begins; the handler gets the remembered point and the new one.
    EXPECT_FALSE(Send(Gi(GID_PAN, 150, 170, 0, GF_BEGIN)));
    ASSERT_EQ(1u, g_feedback.size());
    EXPECT_EQ('B', g_feedback[0].kind);
    EXPECT_EQ(CPoint(50, 50), wnd.panFrom);
    EXPECT_EQ(CPoint(50, 70), wnd.calls.back().pt);

    // No over-pan: no update.
    Send(Gi(GID_PAN, 150, 190, 0));
    EXPECT_EQ(1u, g_feedback.size());
    EXPECT_EQ(CPoint(50, 70), wnd.panFrom);

    // Over-pan during inertia: the update carries it and the inertia flag.
    wnd.overPan = CSize(0, -12);
    Send(Gi(GID_PAN, 150, 200, 0, GF_INERTIA));
    ASSERT_EQ(2u, g_feedback.size());
    EXPECT_EQ('U', g_feedback[1].kind);
    EXPECT_EQ(0, g_feedback[1].a);
    EXPECT_EQ(-12, g_feedback[1].b);
    EXPECT_TRUE(g_feedback[1].c);

    // Pan end: the window animates back.
    wnd.overPan = CSize(0, 0);
    Send(Gi(GID_PAN, 150, 200, 0, GF_END));
    ASSERT_EQ(3u, g_feedback.size());
    EXPECT_EQ('E', g_feedback[2].kind);
    EXPECT_TRUE(g_feedback[2].a);
}

TEST_F(GestureTest, RotationAngleFromTheArgumentDifference)
{
    // Rotation begin is passed on without a callback.
    EXPECT_TRUE(Send(Gi(GID_ROTATE, 150, 150, 0x4000, GF_BEGIN)));
    EXPECT_TRUE(wnd.calls.empty());

    // angle = (WORD)(last - current) / 65535 * 4 * 3.14159265 - 6.2831853
    struct Case
    {
        ULONGLONG current;
        double angle;
    } cases[] = {
        {0x4000, -6.2831853},          // equal arguments
        {0x0000, -3.1415447123689635}, // difference 0x4000
        {0x4000, 3.1417364628931113},  // 0x0000 - 0x4000 wraps to 0xC000
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(Send(Gi(GID_ROTATE, 150, 150, c.current)));
        EXPECT_NEAR(c.angle, wnd.calls.back().value, 1e-9) << c.current;
    }
}

TEST_F(GestureTest, TapsAndFailures)
{
    EXPECT_FALSE(Send(Gi(GID_TWOFINGERTAP, 120, 130, 0)));
    EXPECT_EQ('T', wnd.calls.back().kind);
    EXPECT_EQ(CPoint(20, 30), wnd.calls.back().pt);

    // The delta is the low 32 bits of the argument.
    EXPECT_FALSE(Send(Gi(GID_PRESSANDTAP, 120, 130, 0xABCD000000000007ull)));
    EXPECT_EQ('A', wnd.calls.back().kind);
    EXPECT_EQ(7.0, wnd.calls.back().value);

    // Unknown ids are passed on but remembered.
    size_t n = wnd.calls.size();
    EXPECT_TRUE(Send(Gi(99, 180, 190, 5)));
    EXPECT_EQ(n, wnd.calls.size());
    EXPECT_EQ(CPoint(80, 90), wnd.GetGestureLastPoint());

    // The information cannot be read: passed on.
    EXPECT_TRUE(wnd.DispatchGesture(&wnd, 0, 0));
    EXPECT_EQ(n, wnd.calls.size());
}

TEST_F(GestureTest, GestureMessageReachesTheWindow)
{
    g_script.push_back(Gi(GID_TWOFINGERTAP, 140, 150, 0));
    EXPECT_EQ(0, ::SendMessage(wnd.m_hWnd, WM_GESTURE, GID_TWOFINGERTAP, (LPARAM)(ULONG_PTR)g_script.size()));
    ASSERT_EQ(1u, wnd.calls.size());
    EXPECT_EQ(CPoint(40, 50), wnd.calls[0].pt);
    EXPECT_EQ(1u, g_closed.size());
}
