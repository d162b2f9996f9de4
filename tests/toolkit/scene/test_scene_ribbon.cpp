// The scene's ribbon frame under real input: what its menus, quick access changes and
// backstage do to the rest of the frame.
#include "scene_case.h"

#include "QVTPDialog.h"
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

namespace
{
// The leftmost column of the rectangle (screen) holding a pixel that stands clearly off the
// colour at the rectangle's left edge: where the entry's text starts. -1 for none.
int FirstInkColumn(const CRect& rect)
{
    const COLORREF clrBack = ScreenPixel(CPoint(rect.left + 1, rect.CenterPoint().y));
    for (int x = rect.left + 1; x < rect.right; x++)
        if (CountDifferentPixels(CRect(x, rect.top + 1, x + 1, rect.bottom - 1), clrBack, 60) > 0)
            return x;
    return -1;
}
} // namespace

// The backstage opened by a click on the application button, in both styles of the look: it
// opens on its first entry that has a page (Recent: usable though no handler of the frame
// takes its command), checked with its page shown; every entry shows its text; and no band
// of bare frame (its white background) shows at the top right, where a hidden
// auto-hide strip had its place beside the ribbon.
TEST_F(SceneRibbonTest, TheBackstageOpensOnItsFirstPageAlignedAndWhole)
{
    for (Look look : {Look::Dark, Look::Light})
    {
        const char* lpszLook = look == Look::Dark ? "dark" : "light";
        ApplyLook(look);
        Build(Scene::Kind::Ribbon);
        Input::Click(MainButtonOnScreen());
        ASSERT_TRUE(WaitFor([&] { return Ribbon()->GetBackstageView() != NULL; })) << lpszLook << ": no backstage";
        CQVTPRibbonBackstageView* pView = Ribbon()->GetBackstageView();
        CQVTPRibbonBackstageViewPanel* pPanel = DYNAMIC_DOWNCAST(CQVTPRibbonBackstageViewPanel, pView->GetPanel());
        ASSERT_NE(pPanel, nullptr);
        EXPECT_TRUE(WaitFor([&] { return pPanel->GetSelected() != NULL; })) << lpszLook << ": no entry selected";
        CQVTPBaseRibbonElement* pSelected = pPanel->GetSelected();
        if (pSelected != NULL)
        {
            EXPECT_STREQ(CT2A(pSelected->m_strText), "Recent") << lpszLook;
            EXPECT_FALSE(pSelected->IsDisabled()) << lpszLook;
            EXPECT_EQ(pSelected->m_nChecked, 1) << lpszLook;
            CQVTPRibbonBackstageViewItemForm* pForm = CQVTPRibbonBackstageViewPanel::GetForm(pSelected);
            ASSERT_NE(pForm, nullptr);
            EXPECT_TRUE(WaitFor([&] { return pForm->GetPage() != NULL && pForm->GetPage()->IsWindowVisible(); }))
                << lpszLook << ": the page of the selected entry is not shown";
        }
        // Where each entry's text starts on the screen.
        std::vector<int> starts;
        for (int i = 0; i < pPanel->GetElementCount(); i++)
        {
            CRect rect = pPanel->GetElement(i)->GetRect();
            if (rect.IsRectEmpty())
                continue;
            pView->ClientToScreen(rect);
            const int x = FirstInkColumn(rect);
            EXPECT_GE(x, 0) << lpszLook << ": entry " << i << " shows no text";
            starts.push_back(x);
        }
        ASSERT_EQ(starts.size(), 3u) << lpszLook;
        // The top right corner of the frame's client area, from its top to the view's.
        CRect rectClient, rectView;
        Frame()->GetClientRect(rectClient);
        Frame()->ClientToScreen(rectClient);
        pView->GetWindowRect(rectView);
        const CRect rectCorner(rectClient.right - 24, rectClient.top, rectClient.right, rectView.top);
        ASSERT_FALSE(rectCorner.IsRectEmpty());
        const int nWhite = rectCorner.Width() * rectCorner.Height() - CountDifferentPixels(rectCorner, RGB(255, 255, 255), 6);
        EXPECT_EQ(nWhite, 0) << lpszLook << ": bare frame at the top right";
        Input::Tap(VK_ESCAPE);
        EXPECT_TRUE(WaitFor([&] { return Ribbon()->GetBackstageView() == NULL; })) << lpszLook;
        m_scene.reset();
    }
}
