// The application menu with menu shadows on: opened, closed and opened again.
#include "frames_fixture.h"

#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPRibbonPanelMenu.h"

#include <memory>
#include <vector>

namespace
{
using qvtp_frames_test::FrameTest;

class ShadowMenuTest : public FrameTest
{
protected:
    // A bar with only the application button and its menu's category; menus with shadows.
    void SetUp() override
    {
        FrameTest::SetUp();
        m_bMenuShadows = CQVTPToolBar::Statics().MenuShadows;
        CQVTPToolBar::Statics().MenuShadows = TRUE;
        m_pRibbon = new CQVTPRibbonBar;
        ASSERT_TRUE(m_pRibbon->Create(m_pFrame));
        m_pRibbon->SetApplicationButton(&m_button, CSize(40, 40));
        m_pFrame->AddControlBar(m_pRibbon, FALSE);
        m_main.reset(new CQVTPRibbonCategory(m_pRibbon, _T("Station"), 0, 0));
        m_main->AddPanel(new CQVTPRibbonMainPanel)->AddElement(new CQVTPRibbonButton(0xE100, _T("New Coil")));
        m_pRibbon->SetMainCategory(m_main.get());
        m_pRibbon->RecalcLayout();
    }
    void TearDown() override
    {
        m_button.ClosePopupMenu();
        FrameTest::TearDown();
        m_pRibbon->SetApplicationButton(NULL);
        delete m_pRibbon;
        CQVTPToolBar::Statics().MenuShadows = m_bMenuShadows;
    }

    CQVTPRibbonBar* m_pRibbon = NULL;
    CQVTPRibbonMainButton m_button;
    std::unique_ptr<CQVTPRibbonCategory> m_main;
    BOOL m_bMenuShadows = FALSE;
};
} // namespace

// The visible layered windows of this thread (the menus' shadows).
std::vector<HWND> ShadowWindows()
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM lParam) -> BOOL {
            if (::IsWindowVisible(h) && (::GetWindowLong(h, GWL_EXSTYLE) & WS_EX_LAYERED) != 0)
                ((std::vector<HWND>*)lParam)->push_back(h);
            return TRUE;
        },
        (LPARAM)&windows);
    return windows;
}

// Opened again after a close, the application menu gets a fresh shadow, and each close
// finishes: no menu stays active, the shadow window is gone.
TEST_F(ShadowMenuTest, TheApplicationMenuOpensAndClosesTwiceWithItsShadow)
{
    ::SetCursorPos(0, 0);
    for (int i = 0; i < 2; i++)
    {
        m_pRibbon->ShowMainMenu();
        CQVTPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenu, m_button.m_pPopupMenu);
        ASSERT_NE(pMenu, nullptr) << i;
        EXPECT_EQ(CQVTPPopupMenu::m_pActivePopupMenu, pMenu) << i;
        const std::vector<HWND> shadows = ShadowWindows();
        ASSERT_EQ(shadows.size(), 1u) << i;
        // The look's shadow depth: 4 pixels to the right and down.
        CRect rectMenu, rectShadow;
        pMenu->GetWindowRect(rectMenu);
        ::GetWindowRect(shadows[0], rectShadow);
        rectMenu.OffsetRect(4, 4);
        EXPECT_EQ(rectShadow, rectMenu) << i;

        const HWND hMenu = pMenu->GetSafeHwnd();
        m_button.ClosePopupMenu();
        m_button.m_bIsDroppedDown = FALSE;
        EXPECT_FALSE(::IsWindow(hMenu)) << i;
        EXPECT_FALSE(::IsWindow(shadows[0])) << i;
        EXPECT_EQ(CQVTPPopupMenu::m_pActivePopupMenu, (CQVTPPopupMenu*)NULL) << i;
        EXPECT_EQ(m_button.m_pPopupMenu, (CQVTPPopupMenu*)NULL) << i;
    }
}
