// The scene's ribbon frame under real input: what its menus, quick access changes and
// backstage do to the rest of the frame.
#include "scene_case.h"

#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBackstageView.h"

using namespace scene;

namespace
{
class SceneRibbonTest : public SceneCase
{
protected:
    void SetUp() override
    {
        SceneCase::SetUp();
        // An application's start makes it: the ribbon's menus are then the toolkit's own.
        ASSERT_TRUE(m_app->InitContextMenuManager());
    }
    CQVTPRibbonBar* Ribbon() const { return m_scene->m_pRibbon.get(); }
    CPoint ElementOnScreen(UINT nID) const
    {
        CQVTPBaseRibbonElement* pElement = m_scene->RibbonElement(nID);
        EXPECT_NE(pElement, nullptr);
        CRect rect = pElement != NULL ? pElement->GetRect() : CRect();
        Ribbon()->ClientToScreen(rect);
        return rect.CenterPoint();
    }
    CPoint MainButtonOnScreen() const
    {
        CRect rect = m_scene->m_pMainButton->GetRect();
        Ribbon()->ClientToScreen(rect);
        return rect.CenterPoint();
    }
};

// A menu is up: the toolkit's popup or the system's menu window.
BOOL AnyMenuShown() { return CQVTPPopupMenu::GetActiveMenu() != NULL || ::FindWindow(_T("#32768"), NULL) != NULL; }

struct HeldFont
{
    HFONT hFont;
    LOGFONT lf;
};
} // namespace

// A window given a toolkit font keeps it, alive, with the same face and size, through what
// lays the ribbon out again: its context menu opened and closed, a command added to the quick
// access toolbar through that menu, the backstage opened and closed.
TEST_F(SceneRibbonTest, WindowsKeepTheToolkitFontsThroughRibbonLayouts)
{
    Build(Scene::Kind::Ribbon);
    CListBox& list = m_scene->m_pOutput->m_list;
    HeldFont held = {reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT)), {}};
    ASSERT_EQ(held.hFont, (HFONT)qvtpGlobalData.FontRegular.GetSafeHandle());
    ASSERT_EQ(::GetObject(held.hFont, sizeof(LOGFONT), &held.lf), (int)sizeof(LOGFONT));
    CQVTPRibbonQuickAccessToolbar& quick = Ribbon()->GetQuickAccessToolbar();
    const int nQuick = quick.GetCount();

    const struct
    {
        const char* what;
        std::function<void()> gesture;
        std::function<BOOL()> done;
    } gestures[] = {
        {"context menu on Measure, closed with Esc",
         [&] { Input::RightClickMenu(ElementOnScreen(CmdMeasure), AnyMenuShown, {{VK_ESCAPE}}); },
         [] { return !AnyMenuShown(); }},
        {"Measure added to the quick access toolbar from its context menu",
         [&] { Input::RightClickMenu(ElementOnScreen(CmdMeasure), AnyMenuShown, {{VK_DOWN}, {VK_RETURN}}); },
         [&] { return quick.GetCount() == nQuick + 1; }},
        {"backstage opened by the application button",
         [&] { Input::Click(MainButtonOnScreen()); },
         [&] { return Ribbon()->GetBackstageView() != NULL; }},
        {"backstage closed with Esc",
         [&] { Input::Tap(VK_ESCAPE); },
         [&] { return Ribbon()->GetBackstageView() == NULL; }},
    };
    for (const auto& g : gestures)
    {
        g.gesture();
        ASSERT_TRUE(WaitFor(g.done)) << g.what << ": the gesture did not happen";
        LOGFONT lf;
        ASSERT_EQ(::GetObject(held.hFont, sizeof(LOGFONT), &lf), (int)sizeof(LOGFONT))
            << g.what << ": the list's font was deleted";
        EXPECT_STREQ(CT2A(lf.lfFaceName), CT2A(held.lf.lfFaceName)) << g.what;
        EXPECT_EQ(lf.lfHeight, held.lf.lfHeight) << g.what;
        EXPECT_EQ(reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT)), held.hFont) << g.what;
    }
}
