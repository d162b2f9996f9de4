// A hidden toolkit frame with its dock manager for the docking pane tests.
#ifndef VORNA_TESTS_TOOLKIT_BARS_PANES_DOCKING_PANE_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_BARS_PANES_DOCKING_PANE_FIXTURE_H

#include <gtest/gtest.h>

#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "qvtp_test_frame.h"

namespace qvtp_panes_test
{
// The docking mode of the process, set for as long as the scope lives.
class DockingModeScope
{
public:
    explicit DockingModeScope(int nMode) : m_nOld(CQVTPDockManager::GetDockingMode())
    {
        CQVTPDockManager::SetDockingMode(nMode);
    }
    ~DockingModeScope() { CQVTPDockManager::SetDockingMode(m_nOld); }

private:
    int m_nOld;
};

class PaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.Create(NULL, _T("Panes"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 600, 400)));
        frame.m_dockManager.SetFrame(&frame);
        frame.m_dockManager.m_bEnableAdjustLayout = TRUE;
        frame.m_dockManager.LayoutDockedBars(NULL);
    }
    void TearDown() override
    {
        if (frame.GetSafeHwnd() != NULL)
            frame.DestroyWindow();
    }
    // A visible left pane with a caption at a rectangle of the frame's client area.
    BOOL CreatePane(CQVTPDockingControlBar& pane, const CRect& rect, DWORD dwFlags = 0xF, UINT nID = 101)
    {
        return pane.CreateWithRect(_T("Pane"), &frame, rect, TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                   CQVTPDockingControlBar::TabStyleTabbed, dwFlags);
    }
    static CRect WindowRect(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        return rect;
    }
    CRect ClientPlace(CWnd& wnd)
    {
        CRect rect = WindowRect(wnd);
        frame.ScreenToClient(rect);
        return rect;
    }

    // A frame window frees its object when the window goes; this one is a member. Its
    // layout is the dock manager's (as the toolkit frames will do).
    class Frame : public CQVTPFrameWnd
    {
    public:
        void RecalcLayout(BOOL bNotify = TRUE) override { m_dockManager.RecalcLayout(bNotify); }

    protected:
        void PostNcDestroy() override {}
    };
    Frame frame;
};
} // namespace qvtp_panes_test

#endif  // VORNA_TESTS_TOOLKIT_BARS_PANES_DOCKING_PANE_FIXTURE_H
