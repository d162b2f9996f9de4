// A frame with a block of panes docked left (two panes, an inner slider between them, the
// block's default slider along its inner side) and one docked right, in the VS2012 look:
// panes_showcase.exe [seconds]
#include <afxwin.h>

#include <cstdlib>

#include "QVTPBarContainerManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPSlider.h"
#include "QVTPVisualManagerVS2012.h"
#include "panes_tree_support.h"

namespace panes_test
{
// The support header only declares the runtime class data and the live counters, so a program that
// includes it has to define each of them once.
IMPLEMENT_DYNCREATE(CountedSlider, CQVTPSlider)
int CountedSlider::s_nLive = 0;
IMPLEMENT_DYNCREATE(CountedNode, CQVTPBarContainer)
int CountedNode::s_nLive = 0;
} // namespace panes_test

using panes_test::Pane;

int main(int argc, char** argv)
{
    // Text that atoi cannot read as a number gives 0, which leaves the message loop no time to
    // run.
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 5;
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    CQVTPVisualManager::GetInstance();
    CQVTPMenuGlyphs::Initialize();

    // On the heap because a frame window frees its own object when the window goes; the sliders
    // below are allocated with new for the same reason.
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    if (!pFrame->Create(NULL, _T("Panes"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 660, 420)))
        return 1;
    CRect rectClient;
    pFrame->GetClientRect(rectClient);

    // Left block: pane 1 above pane 2, 200 pixels wide.
    Pane top(CSize(40, 40), RGB(170, 210, 240)), bottom(CSize(40, 40), RGB(200, 230, 170)),
        right(CSize(40, 40), RGB(240, 190, 210));
    // The pane is 196 wide so that the 4-pixel slider at 196..200 completes the 200-pixel block.
    top.CreateIn(pFrame, 101, CRect(0, 0, 196, 150));
    bottom.CreateIn(pFrame, 102, CRect(0, 150, 196, rectClient.bottom));
    CQVTPSlider* pLeft = new CQVTPSlider(TRUE, pFrame);
    pLeft->CreateEx(0, CQVTPSlider::StyleVertical | WS_VISIBLE, CRect(196, 0, 200, rectClient.bottom), pFrame, 1);
    pLeft->SetAlignment(CBRS_ALIGN_LEFT);
    pLeft->AddControlBar(&top);
    // The target has to be in the tree already, or the insertion is refused. The new pane takes at
    // most half of the target's height, here 75 of 150.
    pLeft->InsertControlBar(&bottom, &top, CBRS_ALIGN_BOTTOM);

    // Right block: one pane, 160 pixels wide.
    right.CreateIn(pFrame, 103, CRect(rectClient.right - 156, 0, rectClient.right, rectClient.bottom));
    CQVTPSlider* pRight = new CQVTPSlider(TRUE, pFrame);
    pRight->CreateEx(0, CQVTPSlider::StyleVertical | WS_VISIBLE,
                     CRect(rectClient.right - 160, 0, rectClient.right - 156, rectClient.bottom), pFrame, 2);
    pRight->SetAlignment(CBRS_ALIGN_RIGHT);
    pRight->AddControlBar(&right);

    CRect rectLeft(0, 0, 200, rectClient.bottom), rectRight(rectClient.right - 160, 0, rectClient.right,
                                                             rectClient.bottom);
    // The block rectangles, sliders included, are passed on in screen coordinates.
    pFrame->ClientToScreen(rectLeft);
    pFrame->ClientToScreen(rectRight);
    pLeft->LayoutInRect(rectLeft, NULL);
    pRight->LayoutInRect(rectRight, NULL);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();

    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    MSG msg;
    while (::GetTickCount() < dwEnd)
    {
        // PeekMessage does not block, so an idle window cannot hold the loop past its end time.
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        ::Sleep(50);
    }
    // Each slider deletes itself here, so its pointer is dead afterwards. The panes are locals and
    // destroy their windows in their destructors.
    pLeft->DestroyWindow();
    pRight->DestroyWindow();
    return 0;
}
