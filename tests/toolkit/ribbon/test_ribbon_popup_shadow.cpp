// The shadow window under ribbon popups and floaties belongs to the popup that made it: the
// end of its window leaves the object to the popup, which deletes it once.
#include "ribbon_popup_fixture.h"

namespace
{
int g_nShadowsDeleted = 0;

class ProbeShadow : public CQVTPShadowWnd
{
public:
    using CQVTPShadowWnd::CQVTPShadowWnd;
    ~ProbeShadow() override { g_nShadowsDeleted++; }
};

using PopupShadowTest = RibbonPopupTest;

TEST_F(PopupShadowTest, TheShadowObjectOutlivesItsWindowUntilItsOwnerDeletesIt)
{
    g_nShadowsDeleted = 0;
    ProbeShadow* pShadow = new ProbeShadow(&m_site, 4);
    ASSERT_TRUE(pShadow->Create());
    ASSERT_TRUE(pShadow->DestroyWindow());
    // Deleted with its window, the object would be freed a second time by its owner.
    ASSERT_EQ(g_nShadowsDeleted, 0);
    delete pShadow;
    EXPECT_EQ(g_nShadowsDeleted, 1);
}

TEST_F(PopupShadowTest, ACollapsedPanelPopupTakesItsShadowWindowAlongWhenItCloses)
{
    CQVTPToolBar::Statics().MenuShadows = TRUE; // the fixture puts the setting back
    CQVTPRibbonPanel* pPanel = m_pCategory->AddPanel(new CQVTPRibbonPanel(_T("Gauge")));
    pPanel->AddElement(new SizedButton(0x7601, CSize(50, 22)));
    CQVTPRibbonPanelMenu* pMenu = CQVTPRibbonPanelMenu::ShowCollapsedPopup(pPanel);
    ASSERT_NE(pMenu, nullptr);
    m_open.push_back(pMenu->GetSafeHwnd());
    ASSERT_NE(pMenu->m_pWndShadow, nullptr);
    const HWND hShadow = pMenu->m_pWndShadow->GetSafeHwnd();
    EXPECT_TRUE(::IsWindow(hShadow));
    pMenu->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hShadow));
    EXPECT_FALSE(pPanel->GetDefaultButton().IsDroppedDown());
}
} // namespace
