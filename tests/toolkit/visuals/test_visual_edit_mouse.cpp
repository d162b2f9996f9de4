// Edit mode in a real host window, driven by the mouse through the display as a designer
// uses it.
#include "QVTPVisualContainerCtrl.h"
#include "scene_input.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

namespace {

using scene::Input;

} // namespace

// Box A is selected; its right-hand sizing handle reaches into box B, which lies above A in
// the list. Dragging that handle widens A (the press once went to B and moved it).
TEST(VisualEditMouse, ASelectedObjectsHandleOverALaterObjectCanBeGrabbed)
{
    CWnd window;
    window.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), L"design", WS_POPUP | WS_VISIBLE,
                    CRect(80, 80, 320, 200), NULL, 0);
    CQVTPVisualContainerCtrl ctrl;
    CQVTPVisualContainer* c = ctrl.GetVisualContainer();
    c->SetEditMode(TRUE);
    c->SetFillBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
    CTestBox* a = new CTestBox(CQVTPRect(20, 20, 80, 60), CQVTPColor(1, 0, 0, 1), c);
    CTestBox* b = new CTestBox(CQVTPRect(82, 20, 150, 60), CQVTPColor(0, 0, 1, 1), c);
    ctrl.Create(CRect(0, 0, 240, 120), &window, 1);
    window.UpdateWindow();
    Input::Park();
    scene::Activate(&window, &ctrl);
    auto screen = [&](int x, int y) {
        CPoint pt(x, y);
        ctrl.ClientToScreen(&pt);
        return pt;
    };

    // After each gesture the pointer goes away: while it rests on the window, the window
    // polls for its leaving and the queue never falls quiet.
    Input::Click(screen(40, 40));
    Input::Park();
    ASSERT_TRUE(a->IsSelected());
    // The handle spans x 76..84 around A's right edge at 80; x 83 lies in B too.
    Input::Drag(screen(83, 40), {screen(113, 40)});
    Input::Park();
    EXPECT_EQ(a->GetRect(), CQVTPRect(20, 20, 110, 60));
    EXPECT_EQ(b->GetRect(), CQVTPRect(82, 20, 150, 60));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    window.DestroyWindow();
}
