// The grid's column header on the screen under a real press (SendInput): while the left button
// holds a sorted column's header down, its sort arrow takes the look's pressed colour, and the
// normal colour comes back at the release.
#include "grid_fixture.h"

#include "QVTPGlobalData.h"
#include "QVTPVisualManager2003.h"
#include "QVTPVisualManagerXP.h"

#include <functional>

namespace
{
void SendMouse(DWORD dwFlags, CPoint ptScreen = CPoint(0, 0))
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = (LONG)(((LONGLONG)ptScreen.x * 65536 + ::GetSystemMetrics(SM_CXSCREEN) - 1) /
                      ::GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = (LONG)(((LONGLONG)ptScreen.y * 65536 + ::GetSystemMetrics(SM_CYSCREEN) - 1) /
                      ::GetSystemMetrics(SM_CYSCREEN));
    in.mi.dwFlags = dwFlags;
    ::SendInput(1, &in, sizeof(in));
}

// Pumps this thread's messages until the state holds (FALSE when it still does not after a
// bound meant for a broken case only).
BOOL PumpUntil(const std::function<BOOL()>& state)
{
    const DWORD dwStart = ::GetTickCount();
    while (!state())
    {
        if (::GetTickCount() - dwStart > 10000)
            return FALSE;
        MSG msg;
        if (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        else
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
    return TRUE;
}

COLORREF ScreenPixel(CPoint pt)
{
    HDC hdc = ::GetDC(NULL);
    const COLORREF clr = ::GetPixel(hdc, pt.x, pt.y);
    ::ReleaseDC(NULL, hdc);
    return clr;
}

// A shown grid on top of the screen, with a sorted first column.
class GridHeaderPress : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), _T("grid"), WS_POPUP | WS_VISIBLE,
                                      CRect(60, 60, 460, 260), NULL, 0));
        ASSERT_TRUE(m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &m_parent, 100));
        m_grid.SetRowHeight(20);
        m_grid.SetTreeMode(FALSE);
        m_grid.InsertColumn(-1, _T("Coil"), 120);
        m_grid.InsertColumn(-1, _T("Pass"), 120);
        m_grid.SetSortColumn(0, TRUE);
        m_grid.AdjustLayout();
        m_parent.SetForegroundWindow();
        m_grid.UpdateWindow();
    }
    void TearDown() override
    {
        SendMouse(MOUSEEVENTF_LEFTUP);
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    }
    // A point inside the sort arrow of the first column (the arrow ends 5 pixels inside the
    // item's right edge and is 8 pixels square about the header's middle; an ascending one is
    // widest at its bottom).
    CPoint ArrowPoint()
    {
        const int yMid = m_grid.GetListRect().top / 2;
        CPoint pt(120 - 5 - 4, yMid + 2);
        m_grid.ClientToScreen(&pt);
        return pt;
    }
    // A point on the first column's label; x apart from the last press's, so that two
    // presses in a row are no double click.
    CPoint HeaderTextPoint(int x)
    {
        CPoint pt(x, m_grid.GetListRect().top / 2);
        m_grid.ClientToScreen(&pt);
        return pt;
    }

    CWnd m_parent;
    CQVTPGridCtrl m_grid;
};
} // namespace

// The arrow of a held header in the flat looks: at rest, held by a press on the label, and
// after the release.
TEST_F(GridHeaderPress, SortArrowOfAHeldHeaderTakesThePressedColour)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerXP));
    CQVTPVisualManagerXP* pXP = DYNAMIC_DOWNCAST(CQVTPVisualManagerXP, CQVTPVisualManager::GetInstance());
    ASSERT_NE(pXP, nullptr);
    if (!pXP->IsFullColorMode())
        GTEST_SKIP() << "the display has too few colours for the flat looks";
    struct Case
    {
        CRuntimeClass* pClass;
        std::function<COLORREF(CQVTPVisualManager*)> normal, pressed;
    } cases[] = {
        // Office XP: the bar shadow, the pressed highlight's brush while held.
        {RUNTIME_CLASS(CQVTPVisualManagerXP), [](CQVTPVisualManager*) { return qvtpGlobalData.ColorBarShadow; },
         [](CQVTPVisualManager* p) {
             LOGBRUSH lb;
             static_cast<CQVTPVisualManagerXP*>(p)->BrushHighlightPressed.GetLogBrush(&lb);
             return lb.lbColor;
         }},
        // Office 2003: the separator colour, the sort arrow's own pressed colour while held.
        {RUNTIME_CLASS(CQVTPVisualManager2003),
         [](CQVTPVisualManager* p) { return static_cast<CQVTPVisualManager2003*>(p)->ColorSeparator; },
         [](CQVTPVisualManager* p) { return static_cast<CQVTPVisualManager2003*>(p)->ColorSortArrowPressed; }},
    };
    int xPress = 20;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pClass->m_lpszClassName);
        CQVTPVisualManager::SetDefaultManager(c.pClass);
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        const COLORREF clrNormal = c.normal(pTheme), clrPressed = c.pressed(pTheme);
        ASSERT_NE(clrNormal, clrPressed) << "the look tells the states apart";
        m_grid.RedrawWindow();
        ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(ArrowPoint()) == clrNormal; }))
            << "at rest: " << std::hex << ScreenPixel(ArrowPoint());

        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, HeaderTextPoint(xPress));
        xPress += 40;
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(PumpUntil([&] { return m_grid.GetPressedHeaderColumn() == 0; }));
        m_grid.UpdateWindow();
        EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(ArrowPoint()) == clrPressed; }))
            << "held: " << std::hex << ScreenPixel(ArrowPoint()) << " wanted " << clrPressed;

        SendMouse(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(PumpUntil([&] { return m_grid.GetPressedHeaderColumn() == -1; }));
        m_grid.UpdateWindow();
        EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(ArrowPoint()) == clrNormal; }))
            << "released: " << std::hex << ScreenPixel(ArrowPoint());
    }
}
