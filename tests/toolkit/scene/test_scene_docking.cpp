// Docking panes dragged by their captions in the outline docking mode:
// the outline the user follows and where the pane lands when let go.
#include "scene_case.h"

#include <vector>

#include "QVTPDockManager.h"
#include "QVTPDragFrameImpl.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarButton.h"

using namespace scene;

namespace
{
// An outline drawn on the screen: where, and how wide its lines are (4 for a window that
// would float there, 3 for a docking place).
struct Outline
{
    CRect rect;
    int nWidth;
};

// Every outline drawn on the screen, in order, while it lives; the outlines are still drawn.
class OutlineRecorder
{
public:
    OutlineRecorder() : m_pOldDraw(CQVTPDragFrameImpl::DrawOutline)
    {
        s_pDraw = m_pOldDraw;
        s_outlines.clear();
        CQVTPDragFrameImpl::DrawOutline = &Record;
    }
    ~OutlineRecorder() { CQVTPDragFrameImpl::DrawOutline = m_pOldDraw; }
    OutlineRecorder(const OutlineRecorder&) = delete;
    OutlineRecorder& operator=(const OutlineRecorder&) = delete;
    const std::vector<Outline>& Outlines() const { return s_outlines; }

private:
    static void Record(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast)
    {
        s_outlines.push_back({lpRect != NULL ? CRect(*lpRect) : CRect(0, 0, 0, 0), size.cx});
        s_pDraw(lpRect, size, lpRectLast, sizeLast);
    }
    static std::vector<Outline> s_outlines;
    static void (*s_pDraw)(LPCRECT, SIZE, LPCRECT, SIZE);
    void (*m_pOldDraw)(LPCRECT, SIZE, LPCRECT, SIZE);
};
std::vector<Outline> OutlineRecorder::s_outlines;
void (*OutlineRecorder::s_pDraw)(LPCRECT, SIZE, LPCRECT, SIZE) = NULL;

// The outline docking mode for the life of a case (the mode is the whole process's).
class OutlineDocking
{
public:
    OutlineDocking() : m_nOldMode(CQVTPDockManager::GetDockingMode()) { CQVTPDockManager::SetDockingMode(2); }
    ~OutlineDocking() { CQVTPDockManager::SetDockingMode(m_nOldMode); }
    OutlineDocking(const OutlineDocking&) = delete;
    OutlineDocking& operator=(const OutlineDocking&) = delete;

private:
    int m_nOldMode;
};

class DockingScene : public SceneCase
{
};

// The Output pane floated once at 360 x 140 and went back to its dock by a double click on its
// floating caption. Dragged out of the dock again, its floating outline has that size from the
// first one on (not the size of its docked place, the outline jumping when the pane floats), and
// the pane lands in a frame of that size where it was let go.
TEST_F(DockingScene, APaneDraggedOutIsOutlinedAtTheSizeItFloatsAt)
{
    OutlineDocking outline;
    Build(Scene::Kind::Menus);
    ListPane* pOutput = m_scene->m_pOutput.get();
    const CRect rectFrame = ScreenRect(Frame());
    const CSize sizeFloat(360, 140);
    ASSERT_TRUE(pOutput->FloatControlBar(CRect(CPoint(rectFrame.left + 20, rectFrame.bottom + 20), sizeFloat), 0, TRUE));
    Input::WaitIdle();
    CQVTPMiniFrameWnd* pMini = pOutput->GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr);
    const CRect rectMini = ScreenRect(pMini);
    const CRect rectMiniClient = [&] {
        CRect rect;
        pMini->GetClientRect(rect);
        pMini->ClientToScreen(rect);
        return rect;
    }();
    Input::DoubleClick(CPoint(rectMini.left + 40, (rectMini.top + rectMiniClient.top) / 2));
    ASSERT_TRUE(WaitFor([&] { return !pOutput->IsFloating(); })) << "the double click did not dock the pane";
    const CRect rectDocked = ScreenRect(pOutput);
    ASSERT_NE(rectDocked.Size(), sizeFloat) << "the docked place must differ in size to show the fault";

    OutlineRecorder recorder;
    const CPoint ptCaption(rectDocked.left + 80, rectDocked.top + pOutput->GetCaptionHeight() / 2 + 1);
    // Below the frame: no dock target there.
    const CPoint ptBelow(ptCaption.x + 40, rectFrame.bottom + 60);
    Input::Press(ptCaption, {CPoint(ptCaption.x, ptCaption.y - 80), ptBelow});
    std::vector<CRect> floating;
    for (const Outline& outline : recorder.Outlines())
        if (outline.nWidth == 4)
            floating.push_back(outline.rect);
    ASSERT_FALSE(floating.empty()) << "no floating outline while dragging";
    for (const CRect& rect : floating)
        EXPECT_EQ(rect.Size(), sizeFloat) << "a floating outline of " << rect.Width() << " x " << rect.Height();
    const CRect rectLast = floating.back();
    EXPECT_TRUE(rectLast.PtInRect(ptBelow)) << "the outline stayed behind the pointer";
    Input::Release();

    ASSERT_TRUE(WaitFor([&] { return pOutput->IsFloating(); })) << "the pane did not float where it was let go";
    const CRect rectLanded = ScreenRect(pOutput->GetParentMiniFrame());
    EXPECT_EQ(rectLanded, rectLast) << "the pane landed at (" << rectLanded.left << ", " << rectLanded.top << ")-("
                                    << rectLanded.right << ", " << rectLanded.bottom << ")";
}

// A toolbar of the program's own that may refuse to dock (its docking preparation says no).
class RefusingToolBar : public CQVTPToolBar
{
public:
    BOOL PrepareDock(CQVTPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override
    {
        if (!m_bRefuse)
            return CQVTPToolBar::PrepareDock(pDockBar, lpRect, nMethod);
        m_bAsked = TRUE;
        return FALSE;
    }
    BOOL m_bRefuse = FALSE;
    BOOL m_bAsked = FALSE;
};

// The middle of a floating frame's caption, in screen coordinates.
CPoint FloatingCaption(CQVTPMiniFrameWnd* pMini)
{
    CRect rectWnd, rectClient;
    pMini->GetWindowRect(rectWnd);
    pMini->GetClientRect(rectClient);
    pMini->ClientToScreen(rectClient);
    return CPoint(rectWnd.CenterPoint().x, (rectWnd.top + rectClient.top) / 2);
}

// Such a toolbar floats below the frame; the user drags it by its caption over the top dock
// area beside the Strip bar and holds it there until it is asked to dock. It refuses, and the
// drag goes on: the floating frame follows the pointer away from the dock area and stays
// floating where it is let go. (The floating frame's move used to end before the bar was
// asked, so the frame stayed behind over the dock area with the button still down.)
TEST_F(DockingScene, AToolbarThatRefusesToDockFloatsOnUnderThePointer)
{
    Build(Scene::Kind::Menus);
    RefusingToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(Frame(), WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, 0xE811 + 10));
    bar.InsertButton(new CQVTPToolbarButton(CmdNew, -1, _T("New"), FALSE, TRUE));
    bar.SetWindowText(_T("Refusing"));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    Frame()->DockControlBarToEdge(&bar, 0xE81B, NULL);
    const CRect rectFrame = ScreenRect(Frame());
    ASSERT_TRUE(bar.FloatControlBar(CRect(CPoint(rectFrame.left + 40, rectFrame.bottom + 40), CSize(160, 60)), 0, TRUE));
    Input::WaitIdle();
    CQVTPMiniFrameWnd* pMini = bar.GetParentMiniFrame();
    ASSERT_NE(pMini, nullptr) << "the toolbar did not float";
    const HWND hMini = pMini->GetSafeHwnd();
    bar.m_bRefuse = TRUE;

    const CRect rectStrip = ScreenRect(m_scene->m_pStrip.get());
    const CPoint ptTop(rectStrip.right + 120, rectStrip.CenterPoint().y);
    const CPoint ptCaption = FloatingCaption(pMini);
    Input::Press(ptCaption, {CPoint(ptCaption.x, rectStrip.bottom + 40), ptTop});
    const BOOL bAsked = Input::WaitFor([&bar] { return bar.m_bAsked; }, 5000);
    const CSize sizeGrip = ptTop - ScreenRect(pMini).TopLeft();
    const CPoint ptAway(ptTop.x + 60, rectFrame.bottom + 80);
    if (bAsked)
        Input::MoveTo(ptAway);
    Input::Release();
    ASSERT_TRUE(bAsked) << "held over the top dock area, the toolbar was never asked to dock";

    ASSERT_TRUE(::IsWindow(hMini));
    EXPECT_EQ(bar.GetParentMiniFrame(), pMini) << "the toolbar left its floating frame";
    EXPECT_EQ(ScreenRect(pMini).TopLeft(), ptAway - sizeGrip)
        << "the floating frame did not follow the pointer after the refusal";
    EXPECT_TRUE(pMini->IsWindowVisible());
    EXPECT_EQ(::GetCapture(), static_cast<HWND>(NULL)) << "the drag did not end where the button went up";

    bar.m_bRefuse = FALSE;
    pMini->DestroyWindow();
}
} // namespace

