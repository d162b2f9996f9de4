// Edit mode of the visual container, as scripts of mouse and keyboard steps: each gives
// the selection, the rectangles and how often the owner's owner heard of a change.
#include "QVTPRegisteredMessages.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Drives a container in edit mode by calling its mouse and key handlers directly, then compares
// the selection, rectangles, object count and change notes with expected values. A scene builds a
// hidden parent window, a child host window and a container owned by that host, with three boxes
// whose positions make the expected numbers easy to work out. Change notes arrive at the parent,
// which counts them. The tests run no message loop of their own, so a note has to be delivered
// during the handler call to be counted. One table-driven test covers the short gestures, and
// separate tests look at states in the middle of a gesture or at newly made objects.
const CQVTPColor kRed(1, 0, 0, 1);

// The window above the container's window: counts the selection-changed notes.
class NoteWnd : public CWnd
{
public:
    int notes = 0;
    // Stays null until the first note arrives, so compare it only where at least one note is
    // expected.
    CQVTPVisualContainer* last = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The note carries the container's pointer in lParam. It is consumed here and does not
        // reach the base class.
        if (message == QVTM_CONTAINER_SELCHANGED)
        {
            notes++;
            last = reinterpret_cast<CQVTPVisualContainer*>(lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A container whose create mode places test boxes.
class PlacingContainer : public CQVTPVisualContainer
{
public:
    using CQVTPVisualContainer::CQVTPVisualContainer;
    // The box starts with an empty rectangle and no parent; the drag gives it its size, and the
    // container adds or deletes it afterwards.
    CQVTPBaseVisualObject* CreateObjectAt(const CQVTPPoint&) override { return new CTestBox(CQVTPRect(), kRed); }
    // With the default minimum of 0 an empty width still passes. A test raises minWidth to force a
    // refusal.
    BOOL CanAddObject(CQVTPBaseVisualObject*, const CQVTPRect& rect) override { return rect.Width() >= minWidth; }
    double minWidth = 0.0;
};

enum Kind { DOWN, MOVE, UP, RDOWN, KEY };
// The modifiers default to off, so mouse steps can leave them out. A Shift step must still spell
// out ctrl first, as in {KEY, VK_RIGHT, 0, false, true}.
struct Step
{
    Kind kind;
    double x, y;        // point, or the key in x
    bool ctrl = false;  // Ctrl held for the step
    bool shift = false; // Shift held (keys)
};

// The table fills this by position, so adding or reordering a field means changing every row.
struct Script
{
    const char* name;
    UINT options;
    int createMode;
    UINT editOptionsA;
    std::vector<Step> steps;
    // Order counts: "AB" and "BA" are different results.
    std::string selection; // letters of the selection list in order
    // Only the boxes listed here are checked; an empty map checks no rectangle.
    std::map<char, CQVTPRect> rects;
    // An exact count over the whole script, so a superfluous note fails the row just as a missing
    // one does.
    int notes;
    int count; // objects afterwards
};

// Three boxes: A (10,10)-(60,60), B (100,10)-(150,60), C (10,100)-(60,150).
struct Scene
{
    Scene()
    {
        parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP, CRect(0, 0, 400, 400), NULL, 0);
        host.Create(AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &parent, 1);
        // The container takes the host as its owner, so the host window is created first.
        container.reset(new PlacingContainer(&host));
        container->SetEditMode(TRUE);
        container->SetRect(CQVTPRect(0, 0, 300, 300), FALSE, FALSE);
        // The map only borrows these pointers; the boxes are handed to the container and the scene
        // never deletes them.
        boxes['A'] = new CTestBox(CQVTPRect(10, 10, 60, 60), kRed, container.get());
        boxes['B'] = new CTestBox(CQVTPRect(100, 10, 150, 60), kRed, container.get());
        boxes['C'] = new CTestBox(CQVTPRect(10, 100, 60, 150), kRed, container.get());
    }
    ~Scene()
    {
        // The container goes while its owner window still exists. Left to the member destructors,
        // it would outlive the windows destroyed on the next line.
        container.reset();
        parent.DestroyWindow();
    }
    void Run(const Step& s)
    {
        // The held keys last until Run returns, so a modifier covers one step only. A Ctrl drag
        // must set ctrl on the press, on each move and on the release.
        std::unique_ptr<HeldKey> ctrl(s.ctrl ? new HeldKey(VK_CONTROL) : nullptr);
        std::unique_ptr<HeldKey> shift(s.shift ? new HeldKey(VK_SHIFT) : nullptr);
        const CQVTPPoint pt(s.x, s.y);
        switch (s.kind)
        {
        case DOWN: container->OnMouseDown(0, pt); break;
        case RDOWN: container->OnMouseDown(1, pt); break;
        case MOVE: container->OnMouseMove(pt); break;
        case UP: container->OnMouseUp(0, pt); break;
        // The modifiers go in as arguments as well as being held, so both ways of reading them
        // agree.
        case KEY: keyResult = container->OnKeyboardDown((UINT)s.x, s.shift, s.ctrl); break;
        }
    }
    // Matches by pointer against the three original boxes. A selected object outside the map, such
    // as a copy made by a drag, adds no letter.
    std::string Selection() const
    {
        std::string s;
        for (int i = 0; i < container->GetSelectedCount(); i++)
            for (const auto& kv : boxes)
                if (kv.second == container->GetSelected(i))
                    s += kv.first;
        return s;
    }

    NoteWnd parent;
    CWnd host;
    std::unique_ptr<PlacingContainer> container;
    std::map<char, CTestBox*> boxes;
    BOOL keyResult = FALSE;
};

} // namespace

TEST(VisualContainerEdit, Scripts)
{
    // Expected values follow from the box positions. The band (5,5)-(120,70) covers A and only
    // part of B, yet selects both. The move shifts A by (20,15), from (10,10) to (30,25). In the
    // proportional resize the corner (60,60) stays put and the 10 units in x win over the 3 in y,
    // leaving a 40 x 40 box. The off-screen drop would put A's right and bottom at -40, but they
    // are held at 2 with the size still 50 x 50.
    const Script scripts[] = {
        {"click selects", 0, 0, 0, {{DOWN, 30, 30}, {UP, 30, 30}}, "A", {}, 1, 3},
        {"plain click replaces", 0, 0, 0, {{DOWN, 30, 30}, {UP, 30, 30}, {DOWN, 120, 30}, {UP, 120, 30}}, "B", {}, 2, 3},
        {"ctrl toggles",
         0,
         0,
         0,
         {{DOWN, 30, 30}, {UP, 30, 30}, {DOWN, 120, 30, true}, {UP, 120, 30, true}, {DOWN, 30, 30, true},
          {UP, 30, 30, true}},
         "B",
         {},
         3,
         3},
        {"rubber band", 0, 0, 0, {{DOWN, 5, 5}, {MOVE, 120, 70}, {UP, 120, 70}}, "AB", {}, 1, 3},
        {"band touching edges selects nothing", 0, 0, 0, {{DOWN, 60, 0}, {MOVE, 100, 200}, {UP, 100, 200}}, "", {}, 0, 3},
        {"single selection: ctrl replaces, empty clears",
         CQVTPVisualContainer::OPT_SINGLE_SELECTION,
         0,
         0,
         {{DOWN, 30, 30}, {UP, 30, 30}, {DOWN, 120, 30, true}, {UP, 120, 30, true}, {DOWN, 200, 200}, {UP, 200, 200}},
         "",
         {},
         3,
         3},
        {"move", 0, 0, 0, {{DOWN, 30, 30}, {MOVE, 40, 35}, {MOVE, 50, 45}, {UP, 50, 45}}, "A",
         {{'A', CQVTPRect(30, 25, 80, 75)}}, 1, 3},
        {"ctrl+drag places a copy",
         CQVTPVisualContainer::OPT_CTRL_DRAG_COPIES,
         0,
         0,
         {{DOWN, 30, 30}, {UP, 30, 30}, {DOWN, 30, 30, true}, {MOVE, 50, 40, true}, {UP, 50, 40, true}},
         "A",
         {{'A', CQVTPRect(10, 10, 60, 60)}},
         1,
         4},
        {"proportional resize by the top-left handle",
         0,
         0,
         CQVTPBaseVisualObject::EDIT_KEEP_PROPORTIONS,
         {{DOWN, 30, 30}, {UP, 30, 30}, {DOWN, 10, 10}, {MOVE, 20, 13}, {UP, 20, 13}},
         "A",
         {{'A', CQVTPRect(20, 20, 60, 60)}},
         1,
         3},
        {"right edge handle", 0, 0, 0, {{DOWN, 30, 30}, {UP, 30, 30}, {DOWN, 60, 35}, {MOVE, 90, 50}, {UP, 90, 50}}, "A",
         {{'A', CQVTPRect(10, 10, 90, 60)}}, 1, 3},
        {"off-screen drop lands at 2",
         0,
         0,
         0,
         {{DOWN, 30, 30}, {MOVE, -70, -70}, {UP, -70, -70}},
         "A",
         {{'A', CQVTPRect(-48, -48, 2, 2)}},
         1,
         3},
        {"fixed position does not move", 0, 0, CQVTPBaseVisualObject::EDIT_FIXED_POSITION,
         {{DOWN, 30, 30}, {MOVE, 50, 50}, {UP, 50, 50}}, "A", {{'A', CQVTPRect(10, 10, 60, 60)}}, 1, 3},
        {"right click on empty space clears", 0, 0, 0, {{DOWN, 30, 30}, {UP, 30, 30}, {RDOWN, 200, 200}}, "", {}, 2, 3},
        {"arrow keys move one unit", CQVTPVisualContainer::OPT_ARROW_KEYS, 0, 0,
         {{DOWN, 30, 30}, {UP, 30, 30}, {KEY, VK_RIGHT, 0}, {KEY, VK_DOWN, 0}, {KEY, VK_DOWN, 0}}, "A",
         {{'A', CQVTPRect(11, 12, 61, 62)}}, 1, 3},
        {"shift+arrow resizes", CQVTPVisualContainer::OPT_ARROW_KEYS, 0, 0,
         {{DOWN, 30, 30}, {UP, 30, 30}, {KEY, VK_RIGHT, 0, false, true}, {KEY, VK_UP, 0, false, true}}, "A",
         {{'A', CQVTPRect(10, 10, 61, 59)}}, 1, 3},
        {"proportional shift+arrow", CQVTPVisualContainer::OPT_ARROW_KEYS, 0, CQVTPBaseVisualObject::EDIT_KEEP_PROPORTIONS,
         {{DOWN, 30, 30}, {UP, 30, 30}, {KEY, VK_RIGHT, 0, false, true}}, "A", {{'A', CQVTPRect(10, 10, 61, 61)}}, 1, 3},
        {"keys without option bit 2 move nothing", 0, 0, 0, {{DOWN, 30, 30}, {UP, 30, 30}, {KEY, VK_RIGHT, 0}}, "A",
         {{'A', CQVTPRect(10, 10, 60, 60)}}, 1, 3},
    };
    for (const Script& script : scripts)
    {
        SCOPED_TRACE(script.name);
        // A fresh scene for each row keeps selection, options and note counts from leaking into
        // the next.
        Scene scene;
        scene.container->SetOptions(script.options);
        scene.container->SetCreateMode(script.createMode);
        scene.boxes['A']->SetEditOptions(script.editOptionsA);
        for (const Step& s : script.steps)
            scene.Run(s);
        EXPECT_EQ(scene.Selection(), script.selection);
        for (const auto& kv : script.rects)
            EXPECT_EQ(scene.boxes.at(kv.first)->GetRect(), kv.second) << kv.first;
        EXPECT_EQ(scene.parent.notes, script.notes);
        EXPECT_EQ(scene.container->GetCount(), script.count);
        // Each script has to finish its gesture; a drag left open would fail here.
        EXPECT_FALSE(scene.container->IsDragging());
        // Without a note the last container is still null, as in the row where the band only
        // touches edges.
        if (script.notes > 0)
        {
            EXPECT_EQ(scene.parent.last, scene.container.get());
        }
    }
}

TEST(VisualContainerEdit, CopyLandsAtTheDrop)
{
    Scene scene;
    scene.container->SetOptions(CQVTPVisualContainer::OPT_CTRL_DRAG_COPIES);
    for (const Step& s : std::vector<Step>{{DOWN, 30, 30}, {UP, 30, 30}, {DOWN, 30, 30, true}, {MOVE, 50, 40, true},
                                           {UP, 50, 40, true}})
        scene.Run(s);
    // Stops here if no copy was made, since index 3 exists only after the three original boxes are
    // joined by a fourth.
    ASSERT_EQ(scene.container->GetCount(), 4);
    CQVTPBaseVisualObject* copy = scene.container->GetObject(3);
    EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CTestBox)));
    // The drag runs from (30,30) to (50,40), so the copy is A's rectangle shifted by (20,10).
    EXPECT_EQ(copy->GetRect(), CQVTPRect(30, 20, 80, 70));
    EXPECT_EQ(copy->GetParentContainer(), scene.container.get());
}

TEST(VisualContainerEdit, CreateModePlacesAnObject)
{
    Scene scene;
    scene.container->SetCreateMode(1);
    ::SetCursor(NULL);
    // The cursor was just cleared, so the cross found next must come from this move. System
    // cursors are shared, so comparing handles works.
    scene.container->OnMouseMove(CQVTPPoint(200, 200));
    EXPECT_EQ(::GetCursor(), ::LoadCursor(NULL, IDC_CROSS));
    // A click over an existing object places a new one as well.
    for (const Step& s : std::vector<Step>{{DOWN, 30, 130}, {MOVE, 60, 190}, {MOVE, 80, 230}, {UP, 80, 230}})
        scene.Run(s);
    ASSERT_EQ(scene.container->GetCount(), 4);
    CQVTPBaseVisualObject* placed = scene.container->GetObject(3);
    // Press and release points become the corners; the intermediate move to (60,190) leaves no
    // trace. The press at (30,130) lies inside C.
    EXPECT_EQ(placed->GetRect(), CQVTPRect(30, 130, 80, 230));
    EXPECT_TRUE(placed->IsSelected());
    EXPECT_EQ(scene.container->GetSelectedCount(), 1);
    // Create mode serves one placement, so the second half of the test has to switch it on again.
    EXPECT_EQ(scene.container->GetCreateMode(), 0);
    EXPECT_EQ(scene.container->GetNewObject(), nullptr);
    EXPECT_EQ(scene.parent.notes, 1);

    // Refused by CanAddObject: deleted, create mode ends all the same.
    scene.container->SetCreateMode(1);
    // The next drag is only 10 wide, so CanAddObject refuses it and the count stays at 4.
    scene.container->minWidth = 100;
    for (const Step& s : std::vector<Step>{{DOWN, 200, 200}, {MOVE, 210, 210}, {UP, 210, 210}})
        scene.Run(s);
    EXPECT_EQ(scene.container->GetCount(), 4);
    EXPECT_EQ(scene.container->GetCreateMode(), 0);
}

TEST(VisualContainerEdit, KeysDuringAHandleDragAreRefused)
{
    Scene scene;
    scene.container->SetOptions(CQVTPVisualContainer::OPT_ARROW_KEYS | CQVTPVisualContainer::OPT_CONSUME_KEYS);
    scene.Run({DOWN, 30, 30});
    scene.Run({UP, 30, 30});
    scene.Run({DOWN, 60, 60}); // the bottom-right handle
    // Makes sure the press really began a handle drag; otherwise the refusals below would prove
    // nothing.
    ASSERT_EQ(scene.container->GetTrackingCode(), 17u);
    // Refused even though consuming keys is switched on, so the running drag takes precedence over
    // that option.
    EXPECT_FALSE(scene.container->OnKeyboardDown(VK_RIGHT, FALSE, FALSE));
    EXPECT_FALSE(scene.container->OnKeyboardUp(VK_RIGHT, FALSE, FALSE));
    EXPECT_EQ(scene.boxes['A']->GetRect(), CQVTPRect(10, 10, 60, 60));
    scene.Run({UP, 60, 60});
    // With option bit 3 every key is consumed in edit mode.
    EXPECT_TRUE(scene.container->OnKeyboardDown('Q', FALSE, FALSE));
    EXPECT_TRUE(scene.container->OnKeyboardUp('Q', FALSE, FALSE));
}

TEST(VisualContainerEdit, ResizeStopsAtTheDefaultSize)
{
    Scene scene;
    scene.container->SetOptions(CQVTPVisualContainer::OPT_ARROW_KEYS);
    // Equal to A's starting size, so the box can grow but not shrink from here.
    scene.boxes['A']->sizeDefault = CQVTPSize(50, 50);
    scene.Run({DOWN, 30, 30});
    scene.Run({UP, 30, 30});
    scene.Run({KEY, VK_RIGHT, 0, false, true});
    EXPECT_EQ(scene.boxes['A']->GetRect(), CQVTPRect(10, 10, 61, 60));
    // From 51 back to 50 wide is allowed, as the limit itself is still a valid size.
    scene.Run({KEY, VK_LEFT, 0, false, true});
    scene.Run({KEY, VK_LEFT, 0, false, true}); // 49 wide would be below the default size
    EXPECT_EQ(scene.boxes['A']->GetRect(), CQVTPRect(10, 10, 60, 60));
}

TEST(VisualContainerEdit, DragMovesHandlesBeforeTheRect)
{
    Scene scene;
    scene.Run({DOWN, 30, 30});
    scene.Run({MOVE, 40, 30});
    // During the drag only the selection rect and the handles follow the mouse.
    EXPECT_EQ(scene.boxes['A']->GetRect(), CQVTPRect(10, 10, 60, 60));
    EXPECT_EQ(scene.boxes['A']->GetSelectionRect(), CQVTPRect(20, 10, 70, 60));
    // The release commits the shift of (10,0) that the selection rectangle already showed.
    scene.Run({UP, 40, 30});
    EXPECT_EQ(scene.boxes['A']->GetRect(), CQVTPRect(20, 10, 70, 60));
}

TEST(VisualContainerEdit, ClearSelectionOnlyInEditMode)
{
    Scene scene;
    scene.Run({DOWN, 30, 30});
    scene.Run({UP, 30, 30});
    scene.container->SetEditMode(FALSE);
    scene.container->ClearSelection(TRUE);
    // Leaving edit mode keeps the selection, and clearing it there has no effect.
    EXPECT_EQ(scene.container->GetSelectedCount(), 1);
    scene.container->SetEditMode(TRUE);
    scene.container->ClearSelection(TRUE);
    EXPECT_EQ(scene.container->GetSelectedCount(), 0);
    EXPECT_FALSE(scene.boxes['A']->IsSelected());
    // Outside edit mode a right click clears nothing and notifies nobody.
    scene.container->SetEditMode(FALSE);
    scene.Run({RDOWN, 200, 200});
    // The one note is from the first click; neither the ClearSelection calls nor the right click
    // added another.
    EXPECT_EQ(scene.parent.notes, 1);
}
