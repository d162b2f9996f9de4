// The visual object base: animated values and the process timer map, the rectangle and
// its saved copy, sizing handles, hit codes and cursors, selection drawing, copies and the
// screen-reader answers.
#include "recording_manager.h"
#include "visual_fixtures.h"
#include "QVTPRegisteredMessages.h"

#include <afxmt.h>

#include "lock_holder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Checks the visual object base through CTestBox, mostly by calling its methods directly and
// reading the answers back, with no window behind it. Animations keep their state in the box's
// data objects and their timer ids in a map shared by the whole process, so tests compare timer
// counts with a reading taken earlier, not with zero. Edit-mode answers need a container, which
// EditBox supplies, and drawing goes to a RecordingManager whose log is compared as text. The last
// lines hook message boxes for the whole test program before any test runs.
IMPLEMENT_DYNCREATE(CTestBox, CQVTPBaseVisualObject)

namespace {

// Builds the child id that accessibility calls take to mean the object itself: a VT_I4 holding
// CHILDID_SELF. It owns no memory, so callers need not clear it.
VARIANT Self()
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// Takes over a BSTR handed out by an accessibility call. The text is copied before the string is
// freed, so the caller must not touch the BSTR afterwards. A NULL BSTR gives an empty string.
CString TakeBstr(BSTR b)
{
    CString s(b);
    ::SysFreeString(b);
    return s;
}

// A container in edit mode holding one box, for the edit-mode answers.
struct EditBox
{
    // The box starts without a parent and joins the container in the body, once edit mode is on.
    // Nothing here deletes it: it is left to the container, so the pointer is good only as long as
    // the EditBox lives.
    EditBox(const CQVTPRect& rect) : box(new CTestBox(rect, CQVTPColor(1, 0, 0, 1)))
    {
        container.SetEditMode(TRUE);
        container.Add(box);
    }
    CQVTPVisualContainer container;
    CTestBox* box;
};

} // namespace

// ---- values and animation ----------------------------------------------------------------------

TEST(VisualObject, DataAndPlainValues)
{
    CTestBox box;
    // NULL is refused with -1 and leaves the count at 0; a real object gets the index it was
    // stored under.
    EXPECT_EQ(box.AddData(NULL), -1);
    EXPECT_EQ(box.GetDataCount(), 0);
    EXPECT_FALSE(box.SetValue(5.0, 0, 0, FALSE)); // no value 0 yet
    // Reading an index that does not exist answers 0.0, so a caller cannot tell it from a stored 0
    // by the value alone.
    EXPECT_EQ(box.GetValue(3), 0.0);

    CQVTPVisualDataObject* pData = new CQVTPVisualDataObject;
    EXPECT_EQ(box.AddData(pData), 0);
    // Adding a data object also makes the box its owner.
    EXPECT_EQ(pData->GetOwner(), &box);
    EXPECT_EQ(box.AddData(new CQVTPVisualDataObject), 1);

    // Time 0, or a range of 0, sets the value at once: no timer.
    box.range = 100.0;
    EXPECT_TRUE(box.SetValue(42.0, 0, 0, FALSE));
    EXPECT_EQ(box.GetValue(0), 42.0);
    box.range = 0.0;
    // 500 ms are asked for, but with a range of 0 no period can be worked out, so the value is
    // stored directly. An animation id of 0 means that no animation runs.
    EXPECT_TRUE(box.SetValue(7.0, 1, 500, FALSE));
    EXPECT_EQ(box.GetValue(1), 7.0);
    EXPECT_EQ(box.GetData(1)->GetAnimationID(), 0u);
    // With two values the valid indexes are 0 and 1, so 2 is one past the end and -1 lies before
    // the start.
    EXPECT_FALSE(box.SetValue(1.0, 2, 0, FALSE));
    EXPECT_FALSE(box.SetValue(1.0, -1, 0, FALSE));
}

TEST(VisualObject, NonFiniteValuesAreRefused)
{
    // A NaN or infinite target never finishes its animation (every comparison fails) and
    // gives no timer period: it is refused and the value stays.
    CTestBox box;
    box.range = 100.0;
    box.AddData(new CQVTPVisualDataObject);
    // A finite value stored first shows that a refusal leaves the old value alone and does not
    // reset it to 0.
    ASSERT_TRUE(box.SetValue(30.0, 0, 0, FALSE));
    const INT_PTR timersBefore = CQVTPBaseVisualObject::GetAnimationTimerCount();
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (double v : bad)
    {
        // Both ways in are tried, the animated one (1000 ms) and the immediate one (0 ms): the
        // refusal must cover each.
        EXPECT_FALSE(box.SetValue(v, 0, 1000, FALSE));
        EXPECT_FALSE(box.SetValue(v, 0, 0, FALSE));
        EXPECT_EQ(box.GetValue(0), 30.0);
        EXPECT_EQ(box.GetData(0)->GetAnimationID(), 0u);
    }
    // The count covers the whole process, so only the difference from the earlier reading says
    // something about this box.
    EXPECT_EQ(CQVTPBaseVisualObject::GetAnimationTimerCount(), timersBefore);
}

// The period is time x |delta| / range, plus 0.5 and truncated. For time 1000, range 100 and delta
// -10 that is 1000 x 10 / 100 = 100 ms. A smaller change therefore ticks faster, so that the speed
// of movement stays the same whatever the distance.
TEST(VisualObject, AnimationPeriod)
{
    struct Case
    {
        UINT time;
        double range, delta;
        UINT period;
    } cases[] = {
        {1000, 100, 100, 1000}, // the whole range: every 1000 ms, ten ticks
        {1000, 100, 10, 100},   // a tenth of the range: ten times faster
        {1000, 100, -10, 100},  // downwards alike
        {1000, 100, 0, 0},      // no change: the system's shortest period
        {100, 300, 1, 0},       // 0.33 ms rounds to 0
        {100, 300, 5, 2},       // 1.67 + 0.5 truncated
        {0, 100, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQVTPBaseVisualObject::CalcAnimationPeriod(c.time, c.range, c.delta), c.period)
            << c.time << " " << c.range << " " << c.delta;
}

// Feeds the ticks in by hand, so the result does not depend on the clock. The step is a tenth of
// the distance and carries no sign: 50 to 20 gives 3, and the value falls because the target lies
// below the start. No messages are pumped here, so the real timer adds no ticks of its own.
TEST(VisualObject, AnimationTicks)
{
    struct Case
    {
        double from, to;
        double step;
        std::vector<double> shown; // animated value after each tick; the last one finishes
    } cases[] = {
        {0, 100, 10, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {0, 10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {50, 20, 3, {47, 44, 41, 38, 35, 32, 29, 26, 23, 20}},
        {5, 5, 0, {5}}, // no change: the first tick finishes
    };
    for (const Case& c : cases)
    {
        CTestBox box;
        box.range = 100.0;
        box.AddData(new CQVTPVisualDataObject);
        // Time 0 puts the start value in place at once; the next call then animates from it.
        ASSERT_TRUE(box.SetValue(c.from, 0, 0, FALSE));
        ASSERT_TRUE(box.SetValue(c.to, 0, 1000, FALSE));
        CQVTPVisualDataObject* pData = box.GetData(0);
        // The id is kept in a local because stopping the animation sets the stored one back to 0,
        // and the map is searched for it again at the end.
        const UINT id = pData->GetAnimationID();
        ASSERT_NE(id, 0u);
        EXPECT_EQ(CQVTPBaseVisualObject::FindByTimer(id), &box);
        EXPECT_EQ(box.GetValue(0), c.to); // the target reads at once
        EXPECT_NEAR(pData->GetAnimationStep(), c.step, 1e-12);
        // Until the first tick the shown value is still the start, although GetValue already gives
        // the target.
        EXPECT_EQ(pData->GetAnimatedValue(), c.from);
        for (size_t i = 0; i < c.shown.size(); i++)
        {
            // The tick returns TRUE only when it reaches the target. It does not clean up: the
            // shown value still reads the target after the last tick, and StopAnimation has to be
            // called to reset the state.
            const BOOL bDone = box.OnTimerEvent(id);
            EXPECT_NEAR(pData->GetAnimatedValue(), c.shown[i], 1e-9) << c.from << "->" << c.to << " tick " << i;
            EXPECT_EQ(bDone, i + 1 == c.shown.size()) << c.from << "->" << c.to << " tick " << i;
        }
        // Stopping clears id, shown value and step, and takes the timer out of the map, so a later
        // lookup of the same id finds nothing.
        box.StopAnimation(id, FALSE);
        EXPECT_EQ(pData->GetAnimationID(), 0u);
        EXPECT_EQ(pData->GetAnimatedValue(), 0.0);
        EXPECT_EQ(pData->GetAnimationStep(), 0.0);
        EXPECT_EQ(CQVTPBaseVisualObject::FindByTimer(id), nullptr);
    }
}

// Here the ticks come from the real timer. Time 20 over the whole range of 100 gives a period of
// 20 x 100 / 100 = 20 ms, and the messages must be pumped for the ticks to arrive.
TEST(VisualObject, AnimationRunsOnThreadTimers)
{
    CTestBox box;
    box.range = 100.0;
    box.AddData(new CQVTPVisualDataObject);
    const INT_PTR before = CQVTPBaseVisualObject::GetAnimationTimerCount();
    ASSERT_TRUE(box.SetValue(100.0, 0, 20, FALSE)); // ten ticks of 20 ms
    // Saved now, since the id in the data object is 0 once the run ends.
    const UINT id = box.GetData(0)->GetAnimationID();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(CQVTPBaseVisualObject::GetAnimationTimerCount(), before + 1);
    // Nobody calls StopAnimation in this test: after the last tick the timer handling itself
    // clears the id, which ends the wait.
    EXPECT_TRUE(PumpUntil([&] { return box.GetData(0)->GetAnimationID() == 0; }));
    EXPECT_EQ(box.GetValue(0), 100.0);
    EXPECT_EQ(box.GetData(0)->GetAnimatedValue(), 0.0);
    EXPECT_EQ(CQVTPBaseVisualObject::FindByTimer(id), nullptr);
    EXPECT_EQ(CQVTPBaseVisualObject::GetAnimationTimerCount(), before);
}

// A second SetValue during a run replaces the running animation. The new run starts from the
// stored value, which has been 100 since the first call, so its step is |50 - 100| / 10 = 5.
TEST(VisualObject, RestartMidRunStartsFromTheTarget)
{
    CTestBox box;
    box.range = 100.0;
    box.AddData(new CQVTPVisualDataObject);
    ASSERT_TRUE(box.SetValue(100.0, 0, 1000, FALSE));
    const UINT first = box.GetData(0)->GetAnimationID();
    box.OnTimerEvent(first);
    box.OnTimerEvent(first); // shown: 20
    ASSERT_TRUE(box.SetValue(50.0, 0, 1000, FALSE));
    CQVTPVisualDataObject* pData = box.GetData(0);
    // The first timer must be gone from the map, or both would move the same value.
    EXPECT_EQ(CQVTPBaseVisualObject::FindByTimer(first), nullptr);
    EXPECT_NE(pData->GetAnimationID(), 0u);
    EXPECT_EQ(CQVTPBaseVisualObject::FindByTimer(pData->GetAnimationID()), &box);
    EXPECT_EQ(pData->GetAnimatedValue(), 100.0); // the previous target, not the shown 20
    EXPECT_EQ(pData->GetAnimationStep(), 5.0);

    // A new owner stops every animation.
    CWnd wnd;
    // The window object is never created; the change of owner alone is enough to stop the run.
    box.SetOwner(&wnd, FALSE);
    EXPECT_EQ(pData->GetAnimationID(), 0u);
}

// The destructor must take the box's timers out of the map. An entry left behind would lead a
// later tick to a destroyed box.
TEST(VisualObject, DestructionLeavesNoTimer)
{
    const INT_PTR before = CQVTPBaseVisualObject::GetAnimationTimerCount();
    // Declared outside the inner block so that the id can still be looked up after the box is
    // gone.
    UINT id = 0;
    {
        CTestBox box;
        box.range = 10.0;
        box.AddData(new CQVTPVisualDataObject);
        // The period is 5000 x 10 / 10 = 5000 ms, long enough that the animation is still running
        // when the box is destroyed.
        box.SetValue(10.0, 0, 5000, FALSE);
        id = box.GetData(0)->GetAnimationID();
        EXPECT_EQ(CQVTPBaseVisualObject::GetAnimationTimerCount(), before + 1);
    }
    EXPECT_EQ(CQVTPBaseVisualObject::FindByTimer(id), nullptr);
    EXPECT_EQ(CQVTPBaseVisualObject::GetAnimationTimerCount(), before);
    PumpFor(20); // a late tick of the killed timer reaches nobody
}

// The timer map is the toolkit's shared one: while another thread holds its lock, an
// animation cannot enter its timer, so SetValue returns only after that thread let go.
TEST(VisualObject, AnimationWaitsForTheSharedTimerLock)
{
    CTestBox box;
    box.range = 100.0;
    box.AddData(new CQVTPVisualDataObject);
    CLockHolder holder(qvtpAnimationTimersLock);
    // Without this wait SetValue could get to the lock before the other thread does, and the test
    // would prove nothing.
    ASSERT_TRUE(holder.WaitUntilTaken());
    ASSERT_TRUE(box.SetValue(100.0, 0, 1000, FALSE));
    // SetValue has returned by now, so a holder that has already let go shows that the call waited
    // for the lock.
    EXPECT_TRUE(holder.Released());
    EXPECT_EQ(CQVTPBaseVisualObject::FindByTimer(box.GetData(0)->GetAnimationID()), &box);
}

// ---- rectangle, scale ----------------------------------------------------------------------------

TEST(VisualObject, SetRectAndSavedRect)
{
    CTestBox box;
    // This rectangle stands for "nothing saved": a new box answers it, and RestoreSavedRect then
    // returns FALSE.
    const CQVTPRect nothing(-1, -1, 0, 0);
    EXPECT_EQ(box.GetSavedRect(), nothing);
    EXPECT_FALSE(box.RestoreSavedRect());

    box.SetSavedRect(CQVTPRect(1, 2, 3, 4));
    box.SetRect(CQVTPRect(10, 10, 50, 50)); // at 1:1 the saved rect stays
    EXPECT_EQ(box.GetSavedRect(), CQVTPRect(1, 2, 3, 4));
    EXPECT_TRUE(box.IsDirty());

    // The saved rectangle is dropped only at a scale other than 1:1, so the ratio is changed
    // before the next moves.
    box.SetScaleRatio(CQVTPSize(1.5, 1.5));
    // The flag is what separates a move made for a new scale from one made by hand. Both arrive
    // through the same SetRect, and only the second makes the saved rectangle stale.
    box.SetInScaleChange(TRUE); // the container moving it for a new scale keeps it
    box.SetRect(CQVTPRect(15, 15, 75, 75));
    EXPECT_EQ(box.GetSavedRect(), CQVTPRect(1, 2, 3, 4));
    box.SetInScaleChange(FALSE);
    box.SetRect(CQVTPRect(16, 15, 75, 75)); // moved by hand at 1.5: forgotten
    EXPECT_EQ(box.GetSavedRect(), nothing);

    box.SetSavedRect(CQVTPRect(1, 2, 3, 4));
    // Restoring makes the saved rectangle the current one again, exactly as it was stored.
    EXPECT_TRUE(box.RestoreSavedRect());
    EXPECT_EQ(box.GetRect(), CQVTPRect(1, 2, 3, 4));
}

// Sets each copied property to a value of its own, so that a field left out of the copy shows up
// as a mismatch.
TEST(VisualObject, CopyFrom)
{
    CTestBox src(CQVTPRect(1, 2, 3, 4), CQVTPColor(0, 1, 0, 1));
    src.SetName(L"gauge");
    src.SetID(7);
    src.SetTag(99);
    src.SetEditOptions(5);
    src.SetDrawFlags(2);
    src.SetInteractiveMode(TRUE);
    src.SetScaleRatio(CQVTPSize(2, 2));
    src.AddData(new CQVTPVisualDataObject);
    // Written straight to the field, so neither the range nor an animation plays a part.
    src.GetData(0)->m_dblValue = 12.0;
    std::unique_ptr<CQVTPBaseVisualObject> copy(src.CreateCopy());
    EXPECT_EQ(copy->GetRect(), src.GetRect());
    EXPECT_EQ(copy->GetID(), 7);
    EXPECT_EQ(copy->GetTag(), 99u);
    EXPECT_EQ(copy->GetEditOptions(), 5u);
    EXPECT_EQ(copy->GetDrawFlags(), 2);
    EXPECT_TRUE(copy->IsInteractiveMode());
    EXPECT_EQ(copy->GetScaleRatio(), CQVTPSize(2, 2));
    EXPECT_EQ(copy->GetName(), CString()); // names are not copied
    ASSERT_EQ(copy->GetDataCount(), 1);
    // The data objects are copied, not shared. Each has one owner, and the copy's data must point
    // to the copy.
    EXPECT_NE(copy->GetData(0), src.GetData(0));
    EXPECT_EQ(copy->GetValue(0), 12.0);
    EXPECT_EQ(copy->GetData(0)->GetOwner(), copy.get());
}

// ---- edit mode: handles, hit codes, cursors -------------------------------------------------------

TEST(VisualObject, SelectionOnlyInEditMode)
{
    // This box is in no container and so never in edit mode: the selection request is ignored and
    // no handles are made.
    CTestBox loose(CQVTPRect(0, 0, 100, 100), CQVTPColor(1, 0, 0, 1));
    loose.SetSelected(TRUE);
    EXPECT_FALSE(loose.IsSelected());
    EXPECT_EQ(loose.GetSizingHandles().GetCount(), 0);
    EXPECT_EQ(loose.HitTestSizingHandle(CQVTPPoint(50, 50)), 1u); // inside, not movable

    EditBox e(CQVTPRect(10, 20, 110, 220));
    e.box->SetSelected(TRUE);
    EXPECT_TRUE(e.box->IsSelected());
    EXPECT_EQ(e.box->GetSelectionRect(), CQVTPRect(10, 20, 110, 220));
    // One handle for each corner and one for the middle of each side.
    EXPECT_EQ(e.box->GetSizingHandles().GetCount(), 8);
    e.box->SetSelected(FALSE);
    EXPECT_FALSE(e.box->IsSelected());
    EXPECT_EQ(e.box->GetSizingHandles().GetCount(), 0);
    // Deselecting empties the selection rectangle as well as the handle map.
    EXPECT_EQ(e.box->GetSelectionRect(), CQVTPRect());
}

// The box spans 10..110 by 20..220, so each handle's centre can be read off its corners and side
// middles. Codes 10 to 17 belong to the handles, 2 means inside and movable, 0 means outside. The
// point (14, 24) lies 4 right of and 4 below the top left corner, just on the edge of that 8 x 8
// handle.
TEST(VisualObject, SizingHandlesHitCodesAndCursors)
{
    EditBox e(CQVTPRect(10, 20, 110, 220));
    e.box->SetSelected(TRUE);
    struct Case
    {
        double x, y;
        UINT code;
        LPCTSTR cursor;
    } cases[] = {
        {10, 20, 13, IDC_SIZENWSE},   {110, 220, 17, IDC_SIZENWSE}, {110, 20, 14, IDC_SIZENESW},
        {10, 220, 16, IDC_SIZENESW},  {10, 120, 10, IDC_SIZEWE},    {110, 120, 11, IDC_SIZEWE},
        {60, 20, 12, IDC_SIZENS},     {60, 220, 15, IDC_SIZENS},    {14, 24, 13, IDC_SIZENWSE}, // handle corner, inclusive
        {60, 120, 2, IDC_SIZEALL},    {200, 120, 0, NULL},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(e.box->HitTestSizingHandle(CQVTPPoint(c.x, c.y)), c.code) << c.x << "," << c.y;
        ::SetCursor(NULL);
        // The return value says whether a cursor was set. Outside the box it must be FALSE, so
        // that the caller can choose another one.
        EXPECT_EQ(e.box->OnSetMouseCursor(CQVTPPoint(c.x, c.y)), c.cursor != NULL);
        if (c.cursor != NULL)
        {
            // The handles can be compared directly because loading the same system cursor again
            // gives the same shared handle.
            EXPECT_EQ(::GetCursor(), ::LoadCursor(NULL, c.cursor)) << c.x << "," << c.y;
        }
    }
    // The handle rectangles: 8 x 8 at 1:1, centred on their places.
    CQVTPRect r;
    // Code 12 is the top side: its centre is (60, 20), and 4 each way gives 56..64 by 16..24.
    ASSERT_TRUE(e.box->GetSizingHandles().Lookup(12, r));
    EXPECT_EQ(r, CQVTPRect(56, 16, 64, 24));

    // Scrolled: everything moves up-left by the offset.
    e.box->SetScrollOffset(CQVTPPoint(10, 20));
    // The box itself keeps its rectangle. The point (0, 0) plus the offset (10, 20) is (10, 20),
    // the top left corner.
    EXPECT_EQ(e.box->HitTestSizingHandle(CQVTPPoint(0, 0)), 13u);
    EXPECT_EQ(e.box->HitTestSizingHandle(CQVTPPoint(100, 200)), 17u);
}

TEST(VisualObject, HandleVariants)
{
    // Fixed position: inside answers 1, not 2.
    EditBox fixedPos(CQVTPRect(0, 0, 100, 100));
    fixedPos.box->SetEditOptions(CQVTPBaseVisualObject::EDIT_FIXED_POSITION);
    EXPECT_EQ(fixedPos.box->HitTestSizingHandle(CQVTPPoint(50, 50)), 1u);
    EXPECT_EQ(fixedPos.box->HitTestSizingHandle(CQVTPPoint(100, 100)), 1u); // right and bottom edges count

    // Fixed size: selected with an outline, without handles; inside is 2.
    EditBox fixedSize(CQVTPRect(0, 0, 100, 100));
    fixedSize.box->SetEditOptions(CQVTPBaseVisualObject::EDIT_FIXED_SIZE);
    fixedSize.box->SetSelected(TRUE);
    EXPECT_TRUE(fixedSize.box->IsSelected());
    EXPECT_EQ(fixedSize.box->GetSizingHandles().GetCount(), 0);
    EXPECT_EQ(fixedSize.box->GetSelectionRect(), CQVTPRect(0, 0, 100, 100));
    // The corner would answer 13 if the box had handles; without them it counts as plain inside.
    EXPECT_EQ(fixedSize.box->HitTestSizingHandle(CQVTPPoint(0, 0)), 2u);
    RecordingManager rec;
    fixedSize.box->OnDrawSelection(&rec, CQVTPBrush(CQVTPColor(0, 0, 1, 1)), CQVTPBrush(CQVTPColor(0, 1, 0, 1)));
    EXPECT_EQ(rec.log, std::vector<std::string>({"DrawRectangle 0,0,100,100 w1"}));

    // Smaller than the default size: no new selection rect, no handles.
    EditBox small(CQVTPRect(0, 0, 100, 200));
    // The height of 200 passes the default of 150, but the width of 100 does not: one side too
    // small is enough.
    small.box->sizeDefault = CQVTPSize(150, 150);
    small.box->SetSelected(TRUE);
    EXPECT_EQ(small.box->GetSelectionRect(), CQVTPRect());
    EXPECT_EQ(small.box->GetSizingHandles().GetCount(), 0);

    // At scale 2 the handles are 16 x 16 and the lines 2 wide.
    EditBox scaled(CQVTPRect(0, 0, 100, 100));
    scaled.box->SetScaleRatio(CQVTPSize(2, 2));
    scaled.box->SetSelected(TRUE);
    CQVTPRect r;
    ASSERT_TRUE(scaled.box->GetSizingHandles().Lookup(17, r));
    // Code 17 is the bottom right corner at (100, 100), and half of 16 is 8 each way.
    EXPECT_EQ(r, CQVTPRect(92, 92, 108, 108));
    RecordingManager rec2;
    scaled.box->OnDrawSelection(&rec2, CQVTPBrush(CQVTPColor(0, 0, 1, 1)), CQVTPBrush(CQVTPColor(0, 1, 0, 1)));
    EXPECT_EQ(rec2.Calls("FillEllipse").size(), 4u);
    EXPECT_EQ(rec2.Calls("FillRectangle").size(), 4u);
    EXPECT_EQ(rec2.Calls("DrawEllipse").size(), 4u);
    // Four of these frame handles and the fifth is the outline around the box, which is drawn
    // first so that the handles lie over it.
    EXPECT_EQ(rec2.Calls("DrawRectangle").size(), 5u);
    EXPECT_EQ(rec2.log[0], "DrawRectangle 0,0,100,100 w2");
    for (const std::string& s : rec2.Calls("FillEllipse"))
        EXPECT_NE(s.find(" 8,8 "), std::string::npos) << s; // radii: half the handle
}

// Handles are stored rectangles, so a resize has to compute them again. The right-hand one moves
// from around x = 100 to around (200, 50). If it stayed, the user would have to grab it at the old
// edge.
TEST(VisualObject, SetRectRebuildsHandlesOfSelected)
{
    EditBox e(CQVTPRect(0, 0, 100, 100));
    e.box->SetSelected(TRUE);
    e.box->SetRect(CQVTPRect(0, 0, 200, 100));
    CQVTPRect r;
    ASSERT_TRUE(e.box->GetSizingHandles().Lookup(11, r));
    EXPECT_EQ(r, CQVTPRect(196, 46, 204, 54));
    EXPECT_EQ(e.box->GetSelectionRect(), CQVTPRect(0, 0, 200, 100));
}

// ---- screen readers ------------------------------------------------------------------------------

TEST(VisualObject, Accessibility)
{
    CTestBox box(CQVTPRect(10, 10, 50, 40), CQVTPColor(1, 0, 0, 1));
    box.SetName(L"Speed");
    BSTR b = NULL;
    ASSERT_EQ(box.get_accName(Self(), &b), S_OK);
    EXPECT_EQ(TakeBstr(b), CString(L"Speed"));

    EXPECT_EQ(box.get_accValue(Self(), &b), S_FALSE); // no values
    box.AddData(new CQVTPVisualDataObject);
    // The stored 0 is not reported as text: the call answers as if there were no value.
    EXPECT_EQ(box.get_accValue(Self(), &b), S_FALSE); // a first value of 0 has none
    box.SetValue(12.5, 0, 0, FALSE);
    ASSERT_EQ(box.get_accValue(Self(), &b), S_OK);
    EXPECT_EQ(TakeBstr(b), CString(L"12.500000"));
    EXPECT_EQ(box.get_accDescription(Self(), &b), S_FALSE);

    VARIANT v;
    // A missing out pointer is an error, unlike S_FALSE, which only says that there is nothing to
    // tell.
    EXPECT_EQ(box.get_accRole(Self(), NULL), E_INVALIDARG);
    ASSERT_EQ(box.get_accRole(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_PANE);
    ASSERT_EQ(box.get_accState(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, 0x300040);
    EXPECT_EQ(box.get_accDefaultAction(Self(), &b), S_FALSE);

    box.SetInteractiveMode(TRUE);
    ASSERT_EQ(box.get_accRole(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_PUSHBUTTON);
    ASSERT_EQ(box.get_accState(Self(), &v), S_OK);
    // Interactive mode drops the 0x40 bit that the plain box reported above.
    EXPECT_EQ(v.lVal, 0x300000);
    ASSERT_EQ(box.get_accDefaultAction(Self(), &b), S_OK);
    EXPECT_EQ(TakeBstr(b), CString(L"Open"));

    // Without an owner window: no parent, no location; hit tests answer the object.
    IDispatch* pParent = NULL;
    EXPECT_EQ(box.get_accParent(NULL), E_INVALIDARG);
    EXPECT_EQ(box.get_accParent(&pParent), S_FALSE);
    long l, t, w, h;
    EXPECT_EQ(box.accLocation(&l, &t, &w, &h, Self()), S_FALSE);
    // The pointers are checked before the owner window is looked for: the same box answers S_FALSE
    // when they are all given.
    EXPECT_EQ(box.accLocation(NULL, &t, &w, &h, Self()), E_INVALIDARG);
    VARIANT bad;
    ::VariantInit(&bad);
    // An initialised but empty VARIANT is not a child id, so it is turned down as an argument.
    EXPECT_EQ(box.accLocation(&l, &t, &w, &h, bad), E_INVALIDARG);
    ASSERT_EQ(box.accHitTest(0, 0, &v), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, CHILDID_SELF);

    // Selected (edit mode) adds focused and selected.
    EditBox e(CQVTPRect(0, 0, 10, 10));
    e.box->SetSelected(TRUE);
    ASSERT_EQ(e.box->get_accState(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, 0x300046);
}

// Screen coordinates need a real window. The fractional rectangle shows the conversion to whole
// pixels: left 10.7 becomes 10, top 20.2 becomes 20, and the width of 40.2 becomes 40.
TEST(VisualObject, AccessibleLocationOnScreen)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, CRect(100, 50, 300, 250),
                             NULL, 0));
    CTestBox box(CQVTPRect(10.7, 20.2, 50.9, 40.5), CQVTPColor(1, 0, 0, 1));
    box.SetOwner(&wnd, FALSE);
    long l, t, w, h;
    ASSERT_EQ(box.accLocation(&l, &t, &w, &h, Self()), S_OK);
    CPoint origin(0, 0);
    // The window's client origin is asked for instead of assumed, so the expected values do not
    // rest on where the window ended up.
    wnd.ClientToScreen(&origin);
    EXPECT_EQ(l, origin.x + 10);
    EXPECT_EQ(t, origin.y + 20);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    wnd.DestroyWindow();
}

namespace {
// Runs once before the first test of the program and sends message boxes to MessageBoxLog::Answer.
class MessageBoxEnvironment : public testing::Environment
{
    void SetUp() override { AfxSetMessageBoxHook(MessageBoxLog::Answer); }
};
// The variable exists only so that the registration runs during static initialisation, before main
// starts the tests. GoogleTest takes over the environment and deletes it, so nothing here may do
// so.
testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new MessageBoxEnvironment);
} // namespace
