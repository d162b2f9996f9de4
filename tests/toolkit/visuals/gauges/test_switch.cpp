// The switch: its geometry in the looks, the label's room and angle, keys, the click and
// the screen-reader answers, and the host window that gives it the focus frame.
#include "../../graphics/recording_manager.h"
#include "QVTPSwitch.h"
#include "gauge_fixtures.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Logs shapes with their brush's first colour as #rrggbb, texts with their rectangle and
// angle, and measures every text as 10 units a character by 12.
class SwitchRecorder : public RecordingManager
{
public:
    // The brush's colour is converted to a COLORREF, which keeps red in its lowest byte. The
    // channels are therefore taken out one by one to print them in #rrggbb order. The text needs 8
    // characters with its terminator, so 16 are enough.
    static std::string Hex(const CQVTPBrush& br)
    {
        char buf[16];
        const COLORREF c = (COLORREF)br.GetColor();
        snprintf(buf, sizeof(buf), "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
        return buf;
    }
    void FillRectangle(const CQVTPRect& r, const CQVTPBrush& br) override
    {
        if (!br.IsEmpty())
            Log("FillRectangle " + Rect(r) + " " + Hex(br));
    }
    void DrawRectangle(const CQVTPRect& r, const CQVTPBrush& br, double w, const CQVTPStrokeStyle* st) override
    {
        // The dash suffix appears only when a stroke style is passed. A plain outline ends in its
        // width, and the dashed focus frame can be told from it.
        if (!br.IsEmpty())
            Log("DrawRectangle " + Rect(r) + " " + Hex(br) + " w" + Num(w) +
                (st != nullptr ? " dash" + std::to_string(st->m_nDashStyle) : ""));
    }
    void FillRoundedRectangle(const CQVTPRoundedRect& r, const CQVTPBrush& br) override
    {
        Log("FillRoundedRectangle " + Rect(r.rect) + " r" + Num(r.radiusX) + " " + Hex(br));
    }
    void DrawRoundedRectangle(const CQVTPRoundedRect& r, const CQVTPBrush& br, double w,
                              const CQVTPStrokeStyle*) override
    {
        Log("DrawRoundedRectangle " + Rect(r.rect) + " r" + Num(r.radiusX) + " " + Hex(br) + " w" + Num(w));
    }
    // Only the filling of ellipses is logged with a colour here. Their outlines go to the base
    // recorder, so the expected DrawEllipse lines end in the width without one.
    void FillEllipse(const CQVTPEllipse& e, const CQVTPBrush& br) override
    {
        Log("FillEllipse " + Pt(e.point) + " " + Num(e.radiusX) + "," + Num(e.radiusY) + " " + Hex(br));
    }
    void DrawText(const CString& s, const CQVTPRect& r, const CQVTPTextFormat& tf, const CQVTPBrush& br) override
    {
        Log("DrawText " + std::string(CT2A(s)) + " " + Rect(r) + " " + Hex(br) + " a" + Num(tf.m_dblDrawingAngle));
    }
    CQVTPSize GetTextSize(const CString& s, const CQVTPTextFormat&, double, BOOL) override
    {
        // Fixed measures make the expected sizes independent of installed fonts: "Off" is 30 x 12
        // and "On" is 20 x 12.
        return CQVTPSize(10.0 * s.GetLength(), 12.0);
    }
    bool Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

std::vector<std::pair<WPARAM, LPARAM>> TakeClicks(HWND hWnd)
{
    // The clicks are posted, so they wait in the queue and can be taken without a message loop.
    // Removing them makes each call return only what arrived since the last one for that window.
    std::vector<std::pair<WPARAM, LPARAM>> v;
    MSG msg;
    while (::PeekMessage(&msg, hWnd, QVTM_ON_GAUGE_CLICK, QVTM_ON_GAUGE_CLICK, PM_REMOVE))
        v.push_back(std::make_pair(msg.wParam, msg.lParam));
    return v;
}

VARIANT Child(LONG id)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string Text(BSTR b)
{
    // Takes over the string: it is copied into s and then freed, so the caller must not use b
    // afterwards. A null string reads "<null>", which keeps it apart from an empty one.
    // SysFreeString accepts NULL.
    std::string s = b != NULL ? std::string(CT2A(CString(b))) : "<null>";
    ::SysFreeString(b);
    return s;
}

std::vector<std::string> Draw(CQVTPSwitchImpl& sw)
{
    // A recorder of its own for each drawing, so the returned log holds this one pass from its
    // first call to its last. Tests rely on that when they look at the last entry.
    SwitchRecorder rm;
    sw.OnDraw(&rm, sw.GetRect(), CQVTPBaseVisualObject::DRAW_DYNAMIC);
    return rm.log;
}

} // namespace

// A 60 x 20 switch: track 59 x 19 from (0.5, 0.5), thumb 2/3 of 19 = 12.6667 long, inset
// 12.6667 / 6 = 2.1111. Pill looks take the whole 19; the focus inset is 2.
TEST(Switch, GeometryOfTheLooks)
{
    // With t = 19 and m = 2.1111, style 0 fills its bar from 0.5 + 2.1111 = 2.6111, and the thumb
    // when on starts at 59.5 - 12.6667 = 46.8333. Style 1 insets the track by 1.5 x 2.1111 =
    // 3.1667, so it starts at 3.6667. With the focus inset t is 16 and the thumb 10.6667 long, so
    // m would be 1.7778 and is raised to 2: the track starts at 2 + 1.5 x 2 = 5. For the round
    // thumb of style 5 m is 19 / 6 = 3.1667.
    struct Case
    {
        const char* what;
        CQVTPRect rect;
        int style;
        BOOL on;
        BOOL showFocus;
        std::vector<std::string> log;
    } cases[] = {
        {"style 0 off", CQVTPRect(0, 0, 60, 20), 0, FALSE, FALSE,
         {"FillRectangle 0.5,0.5,59.5,19.5 #f5f5f5", "DrawRectangle 0.5,0.5,59.5,19.5 #808080 w1",
          "FillRectangle 2.61111,2.61111,57.3889,17.3889 #c0c0c0", "FillRectangle 0.5,0.5,13.1667,19.5 #a9a9a9",
          "DrawRectangle 0.5,0.5,13.1667,19.5 #808080 w1"}},
        {"style 0 on", CQVTPRect(0, 0, 60, 20), 0, TRUE, FALSE,
         {"FillRectangle 0.5,0.5,59.5,19.5 #f5f5f5", "DrawRectangle 0.5,0.5,59.5,19.5 #808080 w1",
          "FillRectangle 2.61111,2.61111,57.3889,17.3889 #1e90ff", "FillRectangle 46.8333,0.5,59.5,19.5 #a9a9a9",
          "DrawRectangle 46.8333,0.5,59.5,19.5 #808080 w1"}},
        {"style 1 off: track inset by 1.5 m", CQVTPRect(0, 0, 60, 20), 1, FALSE, FALSE,
         {"FillRectangle 3.66667,3.66667,56.3333,16.3333 #c0c0c0", "DrawRectangle 3.66667,3.66667,56.3333,16.3333 #808080 w1",
          "FillRectangle 0.5,0.5,13.1667,19.5 #a9a9a9", "DrawRectangle 0.5,0.5,13.1667,19.5 #808080 w1"}},
        {"style 2 on: radius 2 m, thumb 1.5 m", CQVTPRect(0, 0, 60, 20), 2, TRUE, FALSE,
         {"FillRoundedRectangle 0.5,0.5,59.5,19.5 r4.22222 #1e90ff",
          "DrawRoundedRectangle 0.5,0.5,59.5,19.5 r4.22222 #808080 w1",
          "FillRoundedRectangle 46.8333,0.5,59.5,19.5 r3.16667 #a9a9a9",
          "DrawRoundedRectangle 46.8333,0.5,59.5,19.5 r3.16667 #808080 w1"}},
        {"style 3 with the focus inset: m is at least 2", CQVTPRect(0, 0, 60, 20), 3, FALSE, TRUE,
         {"FillRoundedRectangle 5,5,55,15 r3 #c0c0c0", "DrawRoundedRectangle 5,5,55,15 r3 #808080 w1",
          "FillRoundedRectangle 2,2,12.6667,18 r3 #a9a9a9", "DrawRoundedRectangle 2,2,12.6667,18 r3 #808080 w1"}},
        {"style 4 on: pill and round thumb", CQVTPRect(0, 0, 60, 20), 4, TRUE, FALSE,
         {"FillRoundedRectangle 0.5,0.5,59.5,19.5 r9.5 #1e90ff", "DrawRoundedRectangle 0.5,0.5,59.5,19.5 r9.5 #808080 w1",
          "FillEllipse 50,10 9.5,9.5 #a9a9a9", "DrawEllipse 50,10 9.5,9.5 w1"}},
        {"style 5 off: track inset by m, radius t / 4", CQVTPRect(0, 0, 60, 20), 5, FALSE, FALSE,
         {"FillRoundedRectangle 3.66667,3.66667,56.3333,16.3333 r4.75 #c0c0c0",
          "DrawRoundedRectangle 3.66667,3.66667,56.3333,16.3333 r4.75 #808080 w1", "FillEllipse 10,10 9.5,9.5 #a9a9a9",
          "DrawEllipse 10,10 9.5,9.5 w1"}},
        {"vertical off: thumb at the top", CQVTPRect(0, 0, 20, 60), 0, FALSE, FALSE,
         {"FillRectangle 0.5,0.5,19.5,59.5 #f5f5f5", "DrawRectangle 0.5,0.5,19.5,59.5 #808080 w1",
          "FillRectangle 2.61111,2.61111,17.3889,57.3889 #c0c0c0", "FillRectangle 0.5,0.5,19.5,13.1667 #a9a9a9",
          "DrawRectangle 0.5,0.5,19.5,13.1667 #808080 w1"}},
    };
    for (const Case& c : cases)
    {
        CQVTPSwitchImpl sw;
        sw.SetRect(c.rect);
        sw.SetStyle(c.style);
        sw.SetOn(c.on);
        sw.SetShowFocus(c.showFocus);
        // The whole log is compared, so the order of drawing is part of the check: the track must
        // come before the thumb, which would otherwise be painted over.
        EXPECT_EQ(Draw(sw), c.log) << c.what;
    }

    // Only the dynamic pass draws it; a hidden thumb leaves the track alone.
    CQVTPSwitchImpl sw;
    sw.SetRect(CQVTPRect(0, 0, 60, 20));
    SwitchRecorder rm;
    sw.OnDraw(&rm, sw.GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
    EXPECT_TRUE(rm.log.empty());
    sw.SetHideThumb(FALSE, TRUE);
    EXPECT_EQ(Draw(sw), (std::vector<std::string>{"FillRectangle 0.5,0.5,59.5,19.5 #f5f5f5",
                                                  "DrawRectangle 0.5,0.5,59.5,19.5 #808080 w1",
                                                  "FillRectangle 2.61111,2.61111,57.3889,17.3889 #c0c0c0"}));
}

// The label sits between the thumb and the far end, inset by m, then by 1 and by 1 more at
// the bottom (horizontal) or right (vertical); a vertical switch turns it by 90.
TEST(Switch, LabelRoomAndAngle)
{
    // The side next to the thumb lies 2 from it: 13.1667 + 2 = 15.1667 when off, 46.8333 - 2 =
    // 44.8333 when on. The far side is 59.5 - 2.1111 - 1 = 56.3889, and the bottom 19.5 - 2.1111 -
    // 2 = 15.3889. The text and its colour follow the state as well.
    struct Case
    {
        CQVTPRect rect;
        BOOL on;
        std::string text;
    } cases[] = {
        {CQVTPRect(0, 0, 60, 20), FALSE, "DrawText Off 15.1667,3.61111,56.3889,15.3889 #696969 a0"},
        {CQVTPRect(0, 0, 60, 20), TRUE, "DrawText On 3.61111,3.61111,44.8333,15.3889 #ffffff a0"},
        {CQVTPRect(0, 0, 20, 60), FALSE, "DrawText Off 3.61111,15.1667,15.3889,56.3889 #696969 a90"},
    };
    for (const Case& c : cases)
    {
        CQVTPSwitchImpl sw;
        sw.SetRect(c.rect);
        sw.SetDrawLabel(TRUE);
        sw.SetOn(c.on);
        SwitchRecorder rm;
        sw.OnDraw(&rm, sw.GetRect(), CQVTPBaseVisualObject::DRAW_DYNAMIC);
        EXPECT_EQ(rm.Calls("DrawText"), std::vector<std::string>{c.text});
    }

    // Default size: 50 x 20 without a label; with one, the larger label ("Off", 30 x 12)
    // times 1.5 and 1.25.
    CQVTPSwitchImpl sw;
    SwitchRecorder rm;
    CQVTPSize size;
    sw.GetDefaultSubGaugeSize(size, &rm, NULL);
    EXPECT_EQ(size, CQVTPSize(50, 20));
    sw.SetDrawLabel(TRUE);
    // The label's size replaces the default instead of enlarging it: 30 x 1.5 = 45 and 12 x 1.25 =
    // 15, both smaller than 50 x 20. The text is measured through the graphics manager, which is
    // why a recorder is passed.
    sw.GetDefaultSubGaugeSize(size, &rm, NULL);
    EXPECT_EQ(size, CQVTPSize(45, 15));
}

TEST(Switch, KeysToggleByOrientation)
{
    // An arrow counts only along the longer side, and only if it moves the thumb: right or down
    // turns the switch on, left or up turns it off. Pressed towards the end where the thumb
    // already is, it is not handled. A square switch has no longer side, so no arrow works there,
    // but space still toggles. Without interactive mode no key is taken.
    struct Case
    {
        CQVTPRect rect;
        BOOL on;
        BOOL interactive;
        UINT key;
        BOOL handled;
        BOOL onAfter;
    } cases[] = {
        {CQVTPRect(0, 0, 60, 20), FALSE, TRUE, VK_RIGHT, TRUE, TRUE},
        {CQVTPRect(0, 0, 60, 20), TRUE, TRUE, VK_RIGHT, FALSE, TRUE},
        {CQVTPRect(0, 0, 60, 20), TRUE, TRUE, VK_LEFT, TRUE, FALSE},
        {CQVTPRect(0, 0, 60, 20), FALSE, TRUE, VK_DOWN, FALSE, FALSE},
        {CQVTPRect(0, 0, 60, 20), TRUE, TRUE, VK_SPACE, TRUE, FALSE},
        {CQVTPRect(0, 0, 20, 60), FALSE, TRUE, VK_DOWN, TRUE, TRUE},
        {CQVTPRect(0, 0, 20, 60), TRUE, TRUE, VK_UP, TRUE, FALSE},
        {CQVTPRect(0, 0, 20, 60), FALSE, TRUE, VK_RIGHT, FALSE, FALSE},
        {CQVTPRect(0, 0, 20, 20), FALSE, TRUE, VK_RIGHT, FALSE, FALSE},
        {CQVTPRect(0, 0, 20, 20), FALSE, TRUE, VK_DOWN, FALSE, FALSE},
        {CQVTPRect(0, 0, 20, 20), FALSE, TRUE, VK_SPACE, TRUE, TRUE},
        {CQVTPRect(0, 0, 60, 20), FALSE, FALSE, VK_SPACE, FALSE, FALSE},
        {CQVTPRect(0, 0, 60, 20), FALSE, FALSE, VK_RIGHT, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        // Each case has its own windows, so a click left over from one case cannot be counted in
        // the next.
        CTrackReceiver r;
        CQVTPSwitchImpl sw;
        sw.SetID(4);
        sw.SetRect(c.rect);
        sw.SetOn(c.on);
        sw.SetInteractiveMode(c.interactive);
        sw.SetOwner(&r.host);
        const std::string what = "key " + std::to_string(c.key) + " size " + RecordingManager::Rect(c.rect) +
                                 (c.on ? " on" : " off");
        EXPECT_EQ(sw.OnKeyboardDown(c.key, FALSE, FALSE), c.handled) << what;
        EXPECT_EQ(sw.IsOn(), c.onAfter) << what;
        const auto clicks = TakeClicks(r.host.GetSafeHwnd());
        // Handling a key and posting a click go together: a handled key gives exactly one click to
        // the host and one to its owner, a refused key gives the host none.
        if (c.handled)
        {
            // A key toggle reports the point (-1, -1): 0xFFFF in both words.
            ASSERT_EQ(clicks.size(), 1u) << what;
            EXPECT_EQ(clicks[0].first, 4u);
            EXPECT_EQ((DWORD)clicks[0].second, 0xFFFFFFFFu);
            EXPECT_EQ(TakeClicks(r.GetSafeHwnd()).size(), 1u) << "and to the host's owner";
        }
        else
            EXPECT_TRUE(clicks.empty()) << what;
    }
}

TEST(Switch, ClickTogglesAndReports)
{
    CTrackReceiver r;
    CQVTPSwitchImpl sw;
    sw.SetID(7);
    sw.SetRect(CQVTPRect(0, 0, 60, 30));
    sw.SetOwner(&r.host);
    EXPECT_TRUE(sw.IsInteractiveMode()); // from the start

    EXPECT_TRUE(sw.OnMouseDown(0, CQVTPPoint(10.7, 20.2)));
    EXPECT_FALSE(sw.IsOn()) << "the press alone does nothing";
    // The state changes on release, and by then the click carries the release point with its
    // fractions cut off: (10.7, 20.2) becomes (10, 20).
    sw.OnMouseUp(0, CQVTPPoint(10.7, 20.2));
    EXPECT_TRUE(sw.IsOn());
    const auto clicks = TakeClicks(r.host.GetSafeHwnd());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, 7u);
    EXPECT_EQ(clicks[0].second, MAKELPARAM(10, 20));
    // The owner must get the same id and the same point as the host, not merely the same number of
    // clicks.
    EXPECT_EQ(TakeClicks(r.GetSafeHwnd()), clicks);
    // Redrawn with the thumb at the right end: 60 - 0.5 - 2/3 of 29 = 40.1667.
    const std::vector<std::string> log = Draw(sw);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "FillRectangle 40.1667,0.5,59.5,29.5 #a9a9a9") != log.end());

    // Press, cancel, release: still on, nothing posted.
    sw.OnMouseDown(0, CQVTPPoint(5, 5));
    // Cancelling drops the pending press, so the release below neither toggles nor reports.
    sw.OnCancelMode();
    sw.OnMouseUp(0, CQVTPPoint(5, 5));
    EXPECT_TRUE(sw.IsOn());
    EXPECT_TRUE(TakeClicks(r.host.GetSafeHwnd()).empty());

    // Not interactive: clicks are ignored.
    sw.SetInteractiveMode(FALSE);
    EXPECT_FALSE(sw.OnMouseDown(0, CQVTPPoint(5, 5)));
    // A release without an accepted press must do nothing, even though the call itself is made.
    sw.OnMouseUp(0, CQVTPPoint(5, 5));
    EXPECT_TRUE(sw.IsOn());
    EXPECT_TRUE(TakeClicks(r.host.GetSafeHwnd()).empty());
}

TEST(Switch, Accessibility)
{
    CTrackReceiver r;
    CQVTPSwitchImpl sw;
    sw.SetRect(CQVTPRect(0, 0, 60, 20));
    sw.SetOwner(&r.host);
    // Most of the questions below are asked about the switch itself, which is child 0 in the
    // accessibility interface. It has no children of its own to answer for.
    const VARIANT self = Child(CHILDID_SELF);
    BSTR b = NULL;

    // Name: the object's name, else the tooltip, else "Switch".
    ASSERT_EQ(sw.get_accName(self, &b), S_OK);
    EXPECT_EQ(Text(b), "Switch");
    sw.SetToolTip(L"Pump");
    ASSERT_EQ(sw.get_accName(self, &b), S_OK);
    EXPECT_EQ(Text(b), "Pump");
    sw.SetName(L"Main pump");
    ASSERT_EQ(sw.get_accName(self, &b), S_OK);
    EXPECT_EQ(Text(b), "Main pump");

    // Value: the state's label; none when it is empty.
    ASSERT_EQ(sw.get_accValue(self, &b), S_OK);
    EXPECT_EQ(Text(b), "Off");
    // The first label is for on, the second for off. The switch is off, so the empty second label
    // leaves it without a value and the answer is S_FALSE. Once it is toggled below, the same
    // question gives "Running".
    sw.SetLabels(L"Running", L"");
    EXPECT_EQ(sw.get_accValue(self, &b), S_FALSE);

    VARIANT v;
    ASSERT_EQ(sw.get_accRole(self, &v), S_OK);
    EXPECT_EQ(v.lVal, 0x2C);
    ASSERT_EQ(sw.get_accState(self, &v), S_OK);
    EXPECT_EQ(v.lVal, 0x300000);
    ASSERT_EQ(sw.get_accDefaultAction(self, &b), S_OK);
    EXPECT_EQ(Text(b), "Toggle");

    // Other children and null outputs.
    EXPECT_EQ(sw.get_accName(Child(1), &b), S_FALSE);
    EXPECT_EQ(sw.get_accRole(Child(1), &v), S_FALSE);
    EXPECT_EQ(sw.get_accName(self, NULL), E_INVALIDARG);
    EXPECT_EQ(sw.get_accState(self, NULL), E_INVALIDARG);

    // The default action toggles, checks the state and reports (-1, -1).
    VARIANT empty;
    ::VariantInit(&empty);
    // VariantInit leaves the type VT_EMPTY, which names no child. The call is refused before
    // anything toggles, as the next check confirms.
    EXPECT_EQ(sw.accDoDefaultAction(empty), E_INVALIDARG);
    EXPECT_FALSE(sw.IsOn());
    ASSERT_EQ(sw.accDoDefaultAction(self), S_OK);
    EXPECT_TRUE(sw.IsOn());
    ASSERT_EQ(sw.get_accValue(self, &b), S_OK);
    EXPECT_EQ(Text(b), "Running");
    ASSERT_EQ(sw.get_accState(self, &v), S_OK);
    // Compared with 0x300000 from before the toggle, only the bit 0x10 is new.
    EXPECT_EQ(v.lVal, 0x300010);
    const auto clicks = TakeClicks(r.host.GetSafeHwnd());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ((DWORD)clicks[0].second, 0xFFFFFFFFu);

    // Not interactive: S_OK, nothing changes or is posted.
    sw.SetInteractiveMode(FALSE);
    // The result is S_OK here as well, so a caller cannot tell from it whether the switch moved;
    // the state has to be read again.
    EXPECT_EQ(sw.accDoDefaultAction(self), S_OK);
    EXPECT_TRUE(sw.IsOn());
    EXPECT_TRUE(TakeClicks(r.host.GetSafeHwnd()).empty());
}

// In its own window the switch fills the client area, toggles by the window's keys and,
// while the window has the focus, is focused for screen readers and draws the dashed frame.
TEST(SwitchCtrl, FocusKeysAndFrame)
{
    CWnd top;
    top.CreateEx(0, AfxRegisterWndClass(0), L"switch host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 240, 140),
                 NULL, 0);
    CQVTPSwitchCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(10, 10, 70, 30), &top, 5));
    CQVTPSwitchImpl* sw = ctrl.GetSwitch();
    // The window is 60 x 20, and the switch's rectangle is in its client coordinates. It therefore
    // starts at (0, 0), not at the window's place (10, 10) in the parent.
    EXPECT_EQ(sw->GetRect(), CQVTPRect(0, 0, 60, 20));
    EXPECT_EQ(sw->GetOwner(), (CWnd*)&ctrl);
    sw->SetShowFocus(TRUE);

    const VARIANT self = Child(CHILDID_SELF);
    VARIANT v;
    ASSERT_EQ(sw->get_accState(self, &v), S_OK);
    EXPECT_EQ(v.lVal, 0x300000);
    // The frame needs both: show focus is already set, but the window does not have the focus yet.
    EXPECT_FALSE(sw->IsFocusFrameShown());

    top.SetForegroundWindow();
    ctrl.SetFocus();
    // Lets the messages of the activation and the focus change run before the state is read.
    PumpFor(20);
    // Checked with ASSERT, because nothing after this point means anything if the window did not
    // get the focus.
    ASSERT_EQ(::GetFocus(), ctrl.GetSafeHwnd());
    ASSERT_TRUE(ctrl.HasFocus());
    ASSERT_EQ(sw->get_accState(self, &v), S_OK);
    // Having the focus adds the bits 0x2 and 0x4 to the 0x300000 seen before.
    EXPECT_EQ(v.lVal, 0x300006);
    EXPECT_TRUE(sw->IsFocusFrameShown());
    const std::vector<std::string> log = Draw(*sw);
    ASSERT_FALSE(log.empty());
    // The frame must be the last thing drawn, so that nothing covers it. It lies just inside the
    // 60 x 20 rectangle, 0.1 from each edge, and is the one outline here drawn with a stroke
    // style.
    EXPECT_EQ(log.back(), "DrawRectangle 0.1,0.1,59.9,19.9 #d3d3d3 w1 dash1");

    // The window's key goes to the switch; the click is posted to the window and its parent.
    ctrl.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_TRUE(sw->IsOn());
    // The order matters: PeekMessage with a window's handle also takes the messages of its child
    // windows, so reading the parent first would take this window's click too.
    const auto clicks = TakeClicks(ctrl.GetSafeHwnd()); // first the window's own...
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ((DWORD)clicks[0].second, 0xFFFFFFFFu);
    EXPECT_EQ(TakeClicks(top.GetSafeHwnd()), clicks); // ...then its parent's

    // Without show focus no frame, though the window has the focus.
    sw->SetShowFocus(FALSE);
    EXPECT_FALSE(sw->IsFocusFrameShown());
    // With no frame the last call is the thumb's outline. Its place shows that the focus inset is
    // gone too: it starts at 59.5 - 12.6667 = 46.8333, whereas with the inset of 2 it would start
    // at 58 - 10.6667 = 47.3333.
    EXPECT_EQ(Draw(*sw).back(), "DrawRectangle 46.8333,0.5,59.5,19.5 #808080 w1");
    // The child window goes first; destroying the parent would take it along.
    ctrl.DestroyWindow();
    top.DestroyWindow();
}

TEST(Switch, DynamicCreationAndCopies)
{
    // The class is looked up by name among the registered runtime classes, so this works only
    // while the class supports MFC's dynamic creation under exactly this name.
    CRuntimeClass* pClass = CRuntimeClass::FromName(L"CQVTPSwitchImpl");
    ASSERT_NE(pClass, (CRuntimeClass*)NULL);
    CObject* pObject = pClass->CreateObject();
    CQVTPSwitchImpl* pSwitch = DYNAMIC_DOWNCAST(CQVTPSwitchImpl, pObject);
    ASSERT_NE(pSwitch, (CQVTPSwitchImpl*)NULL);
    EXPECT_TRUE(pSwitch->IsInteractiveMode());
    EXPECT_EQ(pSwitch->GetDrawFlags(), 2u);
    EXPECT_EQ(pSwitch->GetLabelOn(), CString(L"On"));
    EXPECT_EQ(pSwitch->GetLabelOff(), CString(L"Off"));

    // The state, the labels and the colour are moved away from what a new switch has, so a copy
    // that missed one of them would show the default and fail below.
    pSwitch->SetOn(TRUE);
    pSwitch->SetStyle(4);
    pSwitch->SetDrawLabel(TRUE);
    pSwitch->SetLabels(L"Auto", L"Hand");
    pSwitch->SetShowFocus(TRUE);
    pSwitch->SetStretchImages(FALSE);
    CQVTPSwitchColors colors;
    colors.m_brFillOn = CQVTPBrush(CQVTPColor(1, 0, 0, 1));
    pSwitch->SetColors(colors);
    // The copy is a separate object that the caller owns. It is deleted below on its own, as is
    // the object made by CreateObject.
    CQVTPBaseVisualObject* pCopy = pSwitch->CreateCopy();
    CQVTPSwitchImpl* p = DYNAMIC_DOWNCAST(CQVTPSwitchImpl, pCopy);
    ASSERT_NE(p, (CQVTPSwitchImpl*)NULL);
    EXPECT_TRUE(p->IsOn());
    EXPECT_EQ(p->GetStyle(), 4);
    EXPECT_TRUE(p->IsDrawLabel());
    EXPECT_EQ(p->GetLabelOn(), CString(L"Auto"));
    EXPECT_EQ(p->GetLabelOff(), CString(L"Hand"));
    EXPECT_TRUE(p->IsShowFocus());
    EXPECT_FALSE(p->IsStretchImages());
    EXPECT_TRUE(p->GetColors().m_brFillOn.GetColor() == CQVTPColor(1, 0, 0, 1));
    delete pCopy;
    delete pObject;
}
