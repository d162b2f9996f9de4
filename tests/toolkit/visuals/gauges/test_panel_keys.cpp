// A panel of interactive gauges in one container window, driven as an operator drives it:
// real clicks, drags and keys through the display. Keys reach only the gauge last clicked or
// tabbed to, and what it reports names that gauge.
#include "QVTPCircularGauge.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSwitch.h"
#include "QVTPVisualContainerCtrl.h"
#include "scene_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using scene::Input;

// A top-level window that keeps the gauge clicks its container window reports to it.
class PanelWindow : public CWnd
{
public:
    std::vector<WPARAM> clicks; // the ids the clicks name, in order
    struct Track
    {
        UINT message;
        WPARAM id;
        double value;
    };
    std::vector<Track> tracks; // the tracking reports, with the value each one carried

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTM_ON_GAUGE_CLICK)
            clicks.push_back(wParam);
        if (message == QVTM_ON_GAUGE_START_TRACK || message == QVTM_ON_GAUGE_TRACK ||
            message == QVTM_ON_GAUGE_FINISH_TRACK)
            tracks.push_back({message, wParam, ((const CQVTPGaugeTrackData*)lParam)->m_dblValue});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Two dials (ids 1 and 2) and two switches (ids 8 and 9) side by side, every one interactive.
struct Panel
{
    Panel()
    {
        CQVTPVisualContainer* c = ctrl.GetVisualContainer();
        c->SetFillBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
        for (int i = 0; i < 2; i++)
        {
            dial[i] = new CQVTPCircularGaugeImpl;
            dial[i]->SetRect(CQVTPRect(10 + 110 * i, 10, 110 + 110 * i, 110));
            dial[i]->SetID(1 + i);
            dial[i]->SetInteractiveMode(TRUE);
            dial[i]->SetValue(50, 0, 0);
            c->Add(dial[i]);
        }
        for (int i = 0; i < 2; i++)
        {
            sw[i] = new CQVTPSwitchImpl;
            sw[i]->SetRect(CQVTPRect(240 + 90 * i, 45, 310 + 90 * i, 75));
            sw[i]->SetID(8 + i);
            c->Add(sw[i]);
        }
        window.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), L"panel", WS_POPUP | WS_VISIBLE,
                        CRect(60, 60, 500, 190), NULL, 0);
        ctrl.Create(CRect(0, 0, 440, 130), &window, 1);
        window.UpdateWindow();
        Input::Park();
        scene::Activate(&window, &ctrl);
    }
    ~Panel() { window.DestroyWindow(); }

    // A click on the middle of the rectangle, then the pointer goes away (while it rests on
    // the window, the window polls for its leaving and the queue never falls quiet).
    void Click(const CQVTPRect& rect)
    {
        CPoint pt(rect.CenterPoint().x, rect.CenterPoint().y);
        ctrl.ClientToScreen(&pt);
        Input::Click(pt);
        Input::Park();
    }
    // The clicks that arrived, once the queue is idle.
    std::vector<WPARAM> TakeClicks()
    {
        Input::WaitIdle();
        std::vector<WPARAM> v;
        v.swap(window.clicks);
        return v;
    }

    PanelWindow window;
    CQVTPVisualContainerCtrl ctrl;
    CQVTPCircularGaugeImpl* dial[2] = {};
    CQVTPSwitchImpl* sw[2] = {};
};

} // namespace

TEST(PanelKeys, ArrowsMoveOnlyTheDialTheOperatorClicked)
{
    Panel p;
    // Before any click no gauge has the keys.
    Input::Tap(VK_RIGHT);
    EXPECT_EQ(p.dial[0]->GetValue(0), 50.0);
    EXPECT_EQ(p.dial[1]->GetValue(0), 50.0);

    p.Click(p.dial[1]->GetRect());
    const double afterClick = p.dial[1]->GetValue(0);
    Input::Tap(VK_RIGHT);
    EXPECT_EQ(p.dial[1]->GetValue(0), afterClick + 5.0) << "one step of the default scale";
    EXPECT_EQ(p.dial[0]->GetValue(0), 50.0) << "the dial nobody touched";
    Input::Tap(VK_HOME);
    EXPECT_EQ(p.dial[1]->GetValue(0), 0.0);
    EXPECT_EQ(p.dial[0]->GetValue(0), 50.0);
}

TEST(PanelKeys, SpaceFlipsTheClickedSwitchAndNamesIt)
{
    Panel p;
    p.Click(p.sw[1]->GetRect());
    ASSERT_TRUE(p.sw[1]->IsOn()) << "the click flips switch 9";
    EXPECT_EQ(p.TakeClicks(), std::vector<WPARAM>({9}));

    Input::Tap(VK_SPACE);
    EXPECT_FALSE(p.sw[1]->IsOn());
    EXPECT_FALSE(p.sw[0]->IsOn()) << "switch 8 stays as it was";
    EXPECT_EQ(p.TakeClicks(), std::vector<WPARAM>({9}));

    // Tab walks on to the next interactive gauge, wrapping round to dial 1.
    Input::Tap(VK_TAB);
    Input::Tap(VK_RIGHT);
    EXPECT_EQ(p.dial[0]->GetValue(0), 55.0);
    EXPECT_FALSE(p.sw[1]->IsOn());
    Input::Chord({VK_SHIFT, VK_TAB});
    Input::Tap(VK_SPACE);
    EXPECT_TRUE(p.sw[1]->IsOn());
    EXPECT_FALSE(p.sw[0]->IsOn());
    EXPECT_EQ(p.TakeClicks(), std::vector<WPARAM>({9}));
}

TEST(PanelKeys, DraggingADialsNeedleReportsTheDragAndLeavesTheValueUnderThePointer)
{
    Panel p;
    // Dial 1 is 100 wide around (60, 60) of the window. The top of its face reads 50; the point
    // level with the centre on the right lies 45 degrees past the scale's end (-45), which on
    // the 270 degrees of 0..100 is 100 - 100 x 45 / 270.
    CPoint top(60, 20), right(100, 60);
    p.ctrl.ClientToScreen(&top);
    p.ctrl.ClientToScreen(&right);
    Input::Drag(top, {right});
    Input::Park();
    Input::WaitIdle();

    const double end = 100.0 - 100.0 * 45.0 / 270.0;
    EXPECT_NEAR(p.dial[0]->GetValue(0), end, 1e-9);
    EXPECT_EQ(p.dial[1]->GetValue(0), 50.0) << "the dial nobody touched";
    const auto& t = p.window.tracks;
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t.front().message, QVTM_ON_GAUGE_START_TRACK);
    EXPECT_NEAR(t.front().value, 50.0, 1e-9);
    for (size_t i = 1; i + 1 < t.size(); i++)
        EXPECT_EQ(t[i].message, QVTM_ON_GAUGE_TRACK) << i;
    EXPECT_EQ(t.back().message, QVTM_ON_GAUGE_FINISH_TRACK);
    EXPECT_NEAR(t.back().value, end, 1e-9);
    for (const auto& k : t)
        EXPECT_EQ(k.id, 1u);
}
