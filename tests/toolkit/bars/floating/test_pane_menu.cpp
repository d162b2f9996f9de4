// The window-position menu of a control bar: its items' states by the bar's abilities and
// place, and when there is no menu at all.
#include <gtest/gtest.h>

#include "QVTPContextMenuManager.h"
#include "QVTPMiniFrameWnd.h"
#include "qvtp_test_frame.h"

#include <string>

namespace {

// Records the menu as it would show, and shows nothing.
class MenuBar : public qvtp_test::TestBar
{
public:
    BOOL OnBeforeShowPaneMenu(CMenu& menu) override
    {
        m_states.clear();
        for (int i = 0; i < (int)menu.GetMenuItemCount(); i++)
        {
            const UINT nState = menu.GetMenuState(i, MF_BYPOSITION);
            std::string s = (nState & MF_GRAYED) ? "-" : "+";
            s += (nState & MF_CHECKED) ? "v" : " ";
            m_states.push_back(s);
        }
        CString str;
        menu.GetMenuString(0, str, MF_BYPOSITION);
        m_strFirst = str;
        return FALSE;
    }
    BOOL IsAutoHideMode() const override { return m_bAutoHide; }
    std::vector<std::string> m_states;
    CString m_strFirst;
    BOOL m_bAutoHide = FALSE;
};

using States = std::vector<std::string>;

TEST(PaneMenu, ItemStatesFollowTheBar)
{
    CQVTPContextMenuManager menus;
    qvtp_test::TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(400, 300, 400));
    const DWORD dwAll = CQVTPBaseControlBar::BarCanFloat | CQVTPBaseControlBar::BarCanClose |
                        CQVTPBaseControlBar::BarCanAutoHide;
    // Items: Floating, Docking, Tabbed Document, Auto Hide, Hide ("-" grey, "v" checked);
    // no MDI frame here, so Tabbed Document is always grey.
    struct
    {
        const char* name;
        DWORD style;
        DWORD alignment;
        BOOL autoHide;
        States states;
    } cases[] = {
        {"docked", dwAll, CBRS_ALIGN_ANY, FALSE, {"+ ", "+v", "- ", "+ ", "+ "}},
        {"docked, may not close or hide", CQVTPBaseControlBar::BarCanFloat, CBRS_ALIGN_ANY, FALSE,
         {"+ ", "+v", "- ", "- ", "- "}},
        {"auto-hide mode", dwAll, CBRS_ALIGN_ANY, TRUE, {"- ", "- ", "- ", "+v", "- "}},
        {"no edge to dock to", dwAll, 0, FALSE, {"+ ", "-v", "- ", "+ ", "+ "}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MenuBar bar;
        bar.SetControlBarStyle(c.style);
        bar.m_dwEnabledAlignment = c.alignment;
        bar.m_bAutoHide = c.autoHide;
        ASSERT_TRUE(bar.CreateIn(&frame, 40));
        EXPECT_TRUE(bar.ShowPaneMenu(CPoint(10, 10)));
        EXPECT_EQ(bar.m_states, c.states);
        EXPECT_EQ(bar.m_strFirst, CString(_T("&Floating")));
    }

    // In a mini frame: Floating checked, no auto hide.
    CQVTPMiniFrameWnd mini;
    ASSERT_TRUE(mini.Create(_T(""), WS_POPUP, CRect(0, 0, 100, 60), NULL));
    MenuBar floating;
    floating.SetControlBarStyle(dwAll);
    floating.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    ASSERT_TRUE(floating.CreateIn(&mini, 41));
    EXPECT_TRUE(floating.ShowPaneMenu(CPoint(10, 10)));
    EXPECT_EQ(floating.m_states, (States{"+v", "+ ", "- ", "- ", "+ "}));
    floating.DestroyWindow();
    mini.DestroyWindow();

    // Nothing to offer: no menu.
    MenuBar fixed;
    fixed.SetControlBarStyle(0);
    fixed.m_dwEnabledAlignment = 0;
    ASSERT_TRUE(fixed.CreateIn(&frame, 42));
    EXPECT_FALSE(fixed.ShowPaneMenu(CPoint(10, 10)));
}

TEST(PaneMenu, NoMenuWithoutAContextMenuManager)
{
    qvtp_test::TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(400, 300, 400));
    MenuBar bar;
    bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    ASSERT_TRUE(bar.CreateIn(&frame, 40));
    ASSERT_EQ(g_pQVTPContextMenuManager, nullptr);
    EXPECT_FALSE(bar.ShowPaneMenu(CPoint(10, 10)));
    EXPECT_TRUE(bar.m_states.empty());
}

} // namespace
