// Static gauges: the click posted to the host and its owner, press and cancel, blinking,
// the frame's geometry, and the colour indicator's shapes, blink colours, value and copies.
#include "../../graphics/recording_manager.h"
#include "QVTPGraphicsManagerD2D.h"
#include "QVTPGraphicsManagerGDI.h"
#include "QVTPStaticGauge.h"
#include "canvas.h"
#include "gauge_fixtures.h"
#include "win_event_recorder.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Also notes rounded rectangles with their radii.
class StaticRecorder : public RecordingManager
{
public:
    // The type is what a gauge sees as the back end it draws on. FrameGeometry passes 1 and 2 and
    // gets different outlines for them, so a test whose result depends on the back end must pass
    // the type itself.
    explicit StaticRecorder(int nType = 3) { m_nType = nType; }
    void DrawRoundedRectangle(const CQVTPRoundedRect& r, const CQVTPBrush& br, double w,
                              const CQVTPStrokeStyle*) override
    {
        // An empty brush leaves no mark on screen, so its outline is not logged and the expected
        // lists hold visible outlines only.
        if (!br.IsEmpty())
            Log("DrawRoundedRectangle " + Rect(r.rect) + " r" + Num(r.radiusX) + "," + Num(r.radiusY) + " w" + Num(w));
    }
    bool Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

// The click messages waiting for a window: (wParam, lParam) pairs.
std::vector<std::pair<WPARAM, LPARAM>> TakeClicks(HWND hWnd)
{
    // Posted messages stay in the queue until something removes them, so the clicks can be read
    // here without dispatching any. PM_REMOVE empties the queue of them: a second call returns
    // only what came since, and clicks left unread would be counted by the next check on that
    // window.
    std::vector<std::pair<WPARAM, LPARAM>> v;
    MSG msg;
    while (::PeekMessage(&msg, hWnd, QVTM_ON_GAUGE_CLICK, QVTM_ON_GAUGE_CLICK, PM_REMOVE))
        v.push_back(std::make_pair(msg.wParam, msg.lParam));
    return v;
}

} // namespace

TEST(StaticGauge, ClickIsPostedToHostAndItsOwner)
{
    CTrackReceiver r;
    CQVTPColorIndicatorImpl lamp;
    lamp.SetID(9);
    lamp.SetInteractiveMode(TRUE);
    lamp.SetOwner(&r.host);

    // The press is only remembered; the click is posted on release. That is why both queues are
    // read after OnMouseUp.
    EXPECT_TRUE(lamp.OnMouseDown(0, CQVTPPoint(10.7, 20.2)));
    EXPECT_TRUE(lamp.IsPressed());
    lamp.OnMouseUp(0, CQVTPPoint(10.7, 20.2));
    EXPECT_FALSE(lamp.IsPressed());
    const auto host = TakeClicks(r.host.GetSafeHwnd());
    const auto owner = TakeClicks(r.GetSafeHwnd());
    ASSERT_EQ(host.size(), 1u);
    ASSERT_EQ(owner.size(), 1u);
    EXPECT_EQ(host[0].first, 9u);
    // The point's fractions are cut off, not carried: (10.7, 20.2) arrives as 10 in the low word
    // and 20 in the high word. Rounding to the nearest would give 11 for x.
    EXPECT_EQ(host[0].second, MAKELPARAM(10, 20));
    EXPECT_EQ(owner[0], host[0]);

    // The keyboard's (-1, -1) gives 0xFFFF in both words.
    lamp.FireClickEvent(CQVTPPoint(-1, -1));
    const auto keyed = TakeClicks(r.host.GetSafeHwnd());
    ASSERT_EQ(keyed.size(), 1u);
    EXPECT_EQ((DWORD)keyed[0].second, 0xFFFFFFFFu);
    // The owner's copy of the keyed click is thrown away so that it does not linger in the queue.
    TakeClicks(r.GetSafeHwnd());

    // Press, cancel, release: nothing.
    lamp.OnMouseDown(0, CQVTPPoint(5, 5));
    // Cancelling forgets the press, so the release that follows finds nothing to complete.
    lamp.OnCancelMode();
    lamp.OnMouseUp(0, CQVTPPoint(5, 5));
    EXPECT_TRUE(TakeClicks(r.host.GetSafeHwnd()).empty());
    // Not interactive: no press.
    lamp.SetInteractiveMode(FALSE);
    EXPECT_FALSE(lamp.OnMouseDown(0, CQVTPPoint(5, 5)));
    lamp.OnMouseUp(0, CQVTPPoint(5, 5));
    EXPECT_TRUE(TakeClicks(r.host.GetSafeHwnd()).empty());
}

TEST(StaticGauge, ClickTellsScreenReadersOnlyWhileEventsAreOnAndTheGaugeIsInteractive)
{
    CTrackReceiver r;
    CQVTPColorIndicatorImpl lamp;
    lamp.SetOwner(&r.host);
    const HWND hHost = r.host.GetSafeHwnd();
    using Events = std::vector<CWinEventRecorder::Event>;
    // The recorded list is compared as a whole, so the order counts: the state change comes before
    // the focus event, and an extra event fails too.
    const Events stateThenFocus = {{EVENT_OBJECT_STATECHANGE, hHost, OBJID_CLIENT, CHILDID_SELF},
                                   {EVENT_OBJECT_FOCUS, hHost, OBJID_CLIENT, CHILDID_SELF}};
    struct Case
    {
        const char* what;
        BOOL eventsOn, interactive;
        bool told;
    } cases[] = {
        {"events on, interactive", TRUE, TRUE, true},
        {"events off", FALSE, TRUE, false},
        {"not interactive", TRUE, FALSE, false},
    };
    for (const Case& k : cases)
    {
        // A new recorder for each case keeps the events of one click apart from those of the next.
        CWinEventRecorder events(k.eventsOn);
        lamp.SetInteractiveMode(k.interactive);
        // The click is fired directly, without a press. The interactive flag therefore cannot stop
        // it on the way, and only the events for screen readers depend on it.
        lamp.FireClickEvent(CQVTPPoint(3, 4));
        EXPECT_EQ(events.Take(), k.told ? stateThenFocus : Events()) << k.what;
        EXPECT_EQ(TakeClicks(hHost).size(), 1u) << k.what; // posted all the same
        TakeClicks(r.GetSafeHwnd());
    }
}

TEST(StaticGauge, Blinking)
{
    CQVTPColorIndicatorImpl lamp;
    lamp.SetRect(CQVTPRect(0, 0, 20, 20));
    // A period of 0 starts no timer and leaves the timer id at 0.
    lamp.StartBlinking(0);
    EXPECT_EQ(lamp.GetBlinkTimer(), 0u);
    lamp.StartBlinking(500);
    const UINT id = lamp.GetBlinkTimer();
    ASSERT_NE(id, 0u);
    // Starting again while already blinking keeps the running timer, so its id is unchanged and
    // the lamp does not collect timers.
    lamp.StartBlinking(500);
    EXPECT_EQ(lamp.GetBlinkTimer(), id);
    EXPECT_EQ(CQVTPBaseVisualObject::FindByTimer(id), &lamp);

    // Each tick flips the look: colours, light colours, colours.
    std::vector<CQVTPColor> seen;
    // Ticks are delivered by hand, with no messages pumped in between, so the 500 ms timer cannot
    // add a flip of its own. The look is noted after the tick: a lamp starting in its plain
    // colours gives light, plain, light.
    for (int i = 0; i < 3; i++)
    {
        StaticRecorder rm;
        lamp.OnDraw(&rm, lamp.GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
        EXPECT_FALSE(lamp.OnTimerEvent(id)); // never finished
        seen.push_back(lamp.IsBlinkOn() ? lamp.GetLightColors().m_brFill.GetColor()
                                        : lamp.GetColors().m_brFill.GetColor());
    }
    EXPECT_TRUE(seen[0] == lamp.GetLightColors().m_brFill.GetColor());
    EXPECT_TRUE(seen[1] == lamp.GetColors().m_brFill.GetColor());
    EXPECT_FALSE(seen[0] == seen[1]);
    EXPECT_TRUE(seen[2] == seen[0]);

    // The timer runs from the thread's messages.
    const BOOL before = lamp.IsBlinkOn();
    lamp.StopAllAnimations();
    EXPECT_EQ(CQVTPBaseVisualObject::FindByTimer(id), (CQVTPBaseVisualObject*)NULL);
    CQVTPColorIndicatorImpl fast;
    fast.StartBlinking(10);
    EXPECT_TRUE(PumpUntil([&] { return fast.IsBlinkOn() != FALSE; }));
    fast.StopAllAnimations();
    EXPECT_EQ(lamp.IsBlinkOn(), before);

    // A blinking lamp put into a window goes on blinking there.
    CTrackReceiver r;
    CQVTPColorIndicatorImpl moved;
    moved.StartBlinking(10);
    moved.SetOwner(&r.host);
    // The id is read after the move into the window, not kept from before it, so the check holds
    // whether or not the move changes the timer.
    ASSERT_NE(moved.GetBlinkTimer(), 0u);
    EXPECT_EQ(CQVTPBaseVisualObject::FindByTimer(moved.GetBlinkTimer()), &moved);
    const BOOL bWas = moved.IsBlinkOn();
    // Waiting for a change from bWas, not for a fixed phase, makes the check independent of where
    // in its blinking the lamp was moved.
    EXPECT_TRUE(PumpUntil([&] { return moved.IsBlinkOn() != bWas; }));
    moved.StopAllAnimations();
}

TEST(StaticGauge, FrameGeometry)
{
    // With a scale of 2 the corner radius 5 becomes 10. Type 1 draws a second outline inset by the
    // line width 2, from 0,0,100,60 to 2,2,98,58, with the same radius; type 2 draws one outline.
    // A radius of 0 switches to plain rectangles.
    struct Case
    {
        int type;
        double radius;
        std::vector<std::string> outlines;
    } cases[] = {
        {1, 5, {"DrawRoundedRectangle 0,0,100,60 r10,10 w2", "DrawRoundedRectangle 2,2,98,58 r10,10 w2"}},
        {2, 5, {"DrawRoundedRectangle 0,0,100,60 r10,10 w2"}},
        {1, 0, {"DrawRectangle 0,0,100,60 w2", "DrawRectangle 2,2,98,58 w2"}},
    };
    for (const Case& c : cases)
    {
        CQVTPStaticFrameImpl frame;
        frame.SetRect(CQVTPRect(0, 0, 100, 60));
        frame.SetScaleRatio(CQVTPSize(2, 2));
        frame.SetCornerRadius(c.radius);
        StaticRecorder rm(c.type);
        frame.OnDraw(&rm, frame.GetRect(), CQVTPBaseVisualObject::DRAW_DYNAMIC);
        EXPECT_TRUE(rm.log.empty()); // draws in the static pass only
        frame.OnDraw(&rm, frame.GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
        // Only the outline calls are compared, so what else the frame paints does not matter here.
        std::vector<std::string> outlines = rm.Calls(c.radius > 0 ? "DrawRoundedRectangle" : "DrawRectangle");
        EXPECT_EQ(outlines, c.outlines);
    }
}

TEST(ColorIndicator, ShapesValueAndCopies)
{
    // The rectangle is 40 x 20. Unstretched, the lamp takes a centred square of side 20, starting
    // at (40 - 20) / 2 = 10, hence 10..30 and radii 10,10. Stretched, it takes the whole rectangle
    // and the radii become 20,10.
    struct Case
    {
        BOOL stretched;
        int shape;
        std::string fill;
        std::string outline;
    } cases[] = {
        {FALSE, 0, "FillRectangle 10,0,30,20 type12", "DrawEllipse 20,10 10,10 w1"},
        {TRUE, 0, "FillRectangle 0,0,40,20 type12", "DrawEllipse 20,10 20,10 w1"},
        {FALSE, 1, "FillRectangle 10,0,30,20 type12", "DrawRectangle 10,0,30,20 w1"},
    };
    for (const Case& c : cases)
    {
        CQVTPColorIndicatorImpl lamp;
        lamp.SetRect(CQVTPRect(0, 0, 40, 20));
        lamp.SetStretched(c.stretched);
        lamp.SetShape(c.shape);
        // GDI clips the square's fill to the ellipse; Direct2D's drawing is checked in pixels.
        StaticRecorder rm(CQVTPGraphicsManager::KIND_GDI);
        lamp.OnDraw(&rm, lamp.GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
        EXPECT_TRUE(rm.Has(c.fill)) << c.fill;
        EXPECT_TRUE(rm.Has(c.outline)) << c.outline;
    }

    CQVTPColorIndicatorImpl lamp;
    CQVTPColorIndicatorColors red;
    red.m_brFill = CQVTPBrush(CQVTPColor(1, 0, 0, 1));
    lamp.SetColors(red);
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR b = NULL;
    // The value read out is the fill colour as text. The string belongs to the caller, who frees
    // it below.
    ASSERT_EQ(lamp.get_accValue(self, &b), S_OK);
    EXPECT_EQ(CString(b), CQVTPColor(1, 0, 0, 1).ToString());
    ::SysFreeString(b);
    VARIANT role;
    ASSERT_EQ(lamp.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_INDICATOR);

    // A copy keeps the stretched flag (and the shape and colours).
    lamp.SetStretched(TRUE);
    lamp.SetShape(1);
    CQVTPBaseVisualObject* pCopy = lamp.CreateCopy();
    // The downcast gives NULL if the copy is of another runtime class, so it is checked before the
    // copy's members are read.
    CQVTPColorIndicatorImpl* pLamp = DYNAMIC_DOWNCAST(CQVTPColorIndicatorImpl, pCopy);
    ASSERT_NE(pLamp, (CQVTPColorIndicatorImpl*)NULL);
    EXPECT_TRUE(pLamp->IsStretched());
    EXPECT_EQ(pLamp->GetShape(), 1);
    EXPECT_TRUE(pLamp->GetColors().m_brFill.GetColor() == CQVTPColor(1, 0, 0, 1));
    delete pCopy;
}

// The blink colours are the lamp's colours made lighter by 0.3, also after the colours or
// the opacity change once the lamp has blinked.
TEST(ColorIndicator, LightColoursFollowLaterChanges)
{
    CQVTPColorIndicatorImpl lamp;
    CQVTPBrush lighterGreen(lamp.GetColors().m_brFill);
    lighterGreen.MakeLighter(0.3);
    // The light colours are asked for once before anything changes. If the lamp kept this first
    // answer, the checks after SetColors and SetOpacity would fail.
    EXPECT_TRUE(lamp.GetLightColors().m_brFill == lighterGreen);

    CQVTPColorIndicatorColors red;
    red.m_brFill = CQVTPBrush(CQVTPColor(1, 0, 0, 1));
    red.m_brOutline = CQVTPBrush(CQVTPColor(0.5, 0, 0, 1));
    lamp.SetColors(red);
    lamp.SetOpacity(0.5);
    const struct
    {
        const char* name;
        CQVTPBrush colour;
        const CQVTPBrush& light;
    } cases[] = {
        {"fill", red.m_brFill, lamp.GetLightColors().m_brFill},
        {"outline", red.m_brOutline, lamp.GetLightColors().m_brOutline},
    };
    for (const auto& c : cases)
    {
        // A copy is lightened, so that c.colour stays as it was for the inequality check below.
        CQVTPBrush expected(c.colour);
        expected.MakeLighter(0.3);
        expected.SetOpacity(0.5);
        EXPECT_TRUE(c.light == expected) << c.name;
        EXPECT_FALSE(c.light == c.colour) << c.name;
    }
}

TEST(ColorIndicator, RoundLampFillsOnlyItsCircleOnBothBackEnds)
{
    // A red lamp 40 x 40 on a white back: red at the centre, white in the square's corners
    // outside the circle (radius 20; (4, 4) lies 22.6 from the centre). Direct2D's layer
    // clip is not honoured everywhere (Wine ignores it): the lamp must not count on it.
    for (int kind : {CQVTPGraphicsManager::KIND_GDI, CQVTPGraphicsManager::KIND_D2D})
    {
        SCOPED_TRACE(kind);
        CQVTPColorIndicatorImpl lamp;
        lamp.SetRect(CQVTPRect(0, 0, 40, 40));
        lamp.SetBackBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
        CQVTPColorIndicatorColors red;
        red.m_brFill = CQVTPBrush(CQVTPColor(1, 0, 0, 1));
        red.m_brOutline = CQVTPBrush(CQVTPColor(0, 0, 0, 1));
        lamp.SetColors(red);
        Canvas canvas(40, 40, 0xFFFFFFFF);
        if (kind == CQVTPGraphicsManager::KIND_GDI)
        {
            CQVTPGraphicsManagerGDI m(canvas.pdc(), FALSE);
            lamp.OnDraw(&m, lamp.GetRect());
            m.EndDraw();
        }
        else
        {
            CQVTPGraphicsManagerD2D m;
            // The manager is bound to the canvas's DC before BeginDraw, and the pixels are read
            // only after EndDraw, which completes the drawing into that DC.
            m.AttachDCWithRect(canvas.pdc(), CRect(0, 0, 40, 40));
            ASSERT_TRUE(m.BeginDraw());
            m.Clear(CQVTPColor(1, 1, 1, 1));
            lamp.OnDraw(&m, lamp.GetRect());
            m.EndDraw();
        }
        EXPECT_EQ(canvas.Color(20, 20), RGB(255, 0, 0));
        // The last of these is the tightest: (35, 35) lies 15 right of and 15 below the centre,
        // about 21.2 away, still outside the radius of 20.
        for (const CPoint& corner : {CPoint(4, 4), CPoint(35, 4), CPoint(4, 35), CPoint(35, 35)})
            EXPECT_EQ(canvas.Color(corner.x, corner.y), RGB(255, 255, 255)) << corner.x << "," << corner.y;
    }
}
