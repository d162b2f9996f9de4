// Ribbon panel menus: content size, copies of collapsed panels, sub-item menus, and the
// bar's input (delayed sub-menus, start-cursor slack, Shift+F10, the wheel).
#include "ribbon_popup_fixture.h"

IMPLEMENT_DYNCREATE(SizedButton, CQVTPRibbonButton)

namespace
{
using PanelMenuTest = RibbonPopupTest;

// ---- size ------------------------------------------------------------------------------------------

TEST_F(PanelMenuTest, ContentSizeOfElementListsAndFixedHeights)
{
    // A panel without a ladder reports 10 x 10.
    {
        CQVTPRibbonPanelMenuBar bar;
        EXPECT_EQ(bar.CalcContentSize(FALSE), CSize(10, 10));
    }
    // A list of three widths opens at the second: 4 buttons of 100 x 20 at 200 + 4 x 2 go
    // two in a row (1 pixel apart, rows 2 apart), so the bounding box is 201 x 42, plus
    // 2 x 2 margins each way.
    {
        CQVTPRibbonElementArray ar;
        Sized(ar, 4, CSize(100, 20));
        CQVTPRibbonPanelMenuBar bar(&m_bar, ar, TRUE);
        bar.GetPanel()->m_arWidths.RemoveAll();
        for (int w : {400, 200, 100})
            bar.GetPanel()->m_arWidths.Add(w);
        EXPECT_EQ(bar.CalcContentSize(FALSE), CSize(205, 46));
        // Starting from the list's first width, all four fit in one row: 403 x 20.
        bar.m_bListStart = TRUE;
        EXPECT_EQ(bar.CalcContentSize(FALSE), CSize(407, 24));
        Free(ar);
    }
}

TEST_F(PanelMenuTest, FixedHeightBelowTheMenuContentMakesThePopupScrollable)
{
    // Five 60 x 20 rows (100 high) in a menu fixed at 50: the popup scrolls, the bar
    // reports the fixed height at the rows' width.
    CQVTPRibbonElementArray ar;
        Sized(ar, 5, CSize(60, 20));
    CQVTPRibbonPanelMenu* pMenu = new CQVTPRibbonPanelMenu(&m_bar, ar);
    pMenu->SetMenuMode(TRUE);
    pMenu->SetFixedSize(0, 50);
    EXPECT_FALSE(pMenu->IsScrollable());
    ASSERT_NE(Open(pMenu), nullptr);
    EXPECT_TRUE(pMenu->IsScrollable());
    EXPECT_EQ(pMenu->GetRibbonMenuBar()->CalcContentSize(FALSE), CSize(60, 50));

    // Without a fixed height the rows are the size.
    CQVTPRibbonPanelMenuBar plain(&m_bar, ar);
    plain.SetMenuMode(TRUE);
    EXPECT_EQ(plain.CalcContentSize(FALSE), CSize(60, 100));

    // The wheel moves the first visible row: row 1 comes to the top, and back.
    CQVTPRibbonPanelMenuBar* pBar = pMenu->GetRibbonMenuBar();
    CQVTPRibbonPanel* pPanel = pMenu->GetPanel();
    pBar->ArrangeButtons();
    const int nTop = pPanel->GetElement(0)->GetRect().top;
    pMenu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), At(CPoint(210, 310)));
    EXPECT_EQ(pBar->GetOffset(), 1);
    EXPECT_EQ(pPanel->GetElement(1)->GetRect().top, nTop);
    pMenu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)WHEEL_DELTA), At(CPoint(210, 310)));
    EXPECT_EQ(pBar->GetOffset(), 0);
    EXPECT_EQ(pPanel->GetElement(0)->GetRect().top, nTop);
    // At the top a further step up changes nothing.
    pMenu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)WHEEL_DELTA), At(CPoint(210, 310)));
    EXPECT_EQ(pBar->GetOffset(), 0);
    Free(ar);
}

// ---- copies ----------------------------------------------------------------------------------------

TEST_F(PanelMenuTest, CollapsedPanelPopupShowsACopyAndLeavesTheOriginalsAlone)
{
    CQVTPRibbonPanel* pPanel = m_pCategory->AddPanel(new CQVTPRibbonPanel(_T("Gauge")));
    SizedButton* pA = new SizedButton(0x7201, CSize(50, 22));
    SizedButton* pB = new SizedButton(0x7202, CSize(50, 22));
    pPanel->AddElement(pA);
    pPanel->AddElement(pB);
    ASSERT_EQ(pPanel->GetWidths().GetSize(), 0);

    CQVTPRibbonPanelMenu* pMenu = CQVTPRibbonPanelMenu::ShowCollapsedPopup(pPanel);
    ASSERT_NE(pMenu, nullptr);
    m_open.push_back(pMenu->GetSafeHwnd());
    // The ladder was computed first; the popup shows a copy linked to the panel.
    EXPECT_GT(pPanel->GetWidths().GetSize(), 0);
    EXPECT_TRUE(pPanel->GetDefaultButton().IsDroppedDown());
    EXPECT_EQ(pMenu->GetParentRibbonElement(), &pPanel->GetDefaultButton());
    CQVTPRibbonPanel* pCopy = pMenu->GetPanel();
    ASSERT_NE(pCopy, pPanel);
    EXPECT_EQ(pMenu->GetRibbonMenuBar()->GetSourcePanel(), pPanel);
    EXPECT_EQ(pMenu->GetRibbonMenuBar()->GetRibbonBar(), &m_bar);
    ASSERT_EQ(pCopy->GetElementCount(), 2);

    CQVTPBaseRibbonElement* pCopyB = pMenu->FindCopyOf(pB);
    ASSERT_NE(pCopyB, nullptr);
    EXPECT_NE(pCopyB, pB);
    EXPECT_EQ(pCopyB->GetID(), 0x7202u);
    EXPECT_EQ(pCopyB->GetParentMenuBar(), pMenu->GetRibbonMenuBar());
    pCopyB->m_bIsDisabled = TRUE;
    pCopyB->m_nChecked = 1;
    pCopyB->m_bIsHighlighted = TRUE;
    EXPECT_FALSE(pB->IsDisabled());
    EXPECT_EQ(pB->IsChecked(), 0);
    EXPECT_FALSE(pB->IsHighlighted());
    EXPECT_EQ(pB->GetParentMenuBar(), nullptr);

    // Closing frees the copy; the panel and its button are as before.
    pMenu->DestroyWindow();
    EXPECT_FALSE(pPanel->GetDefaultButton().IsDroppedDown());
    EXPECT_EQ(pPanel->GetElementCount(), 2);
    EXPECT_EQ(pPanel->GetElement(1), pB);
}

TEST_F(PanelMenuTest, SubItemsOpenAsAMenuOfCopiesUnderTheButton)
{
    CQVTPRibbonPanel* pPanel = m_pCategory->AddPanel(new CQVTPRibbonPanel(_T("Gauge")));
    CQVTPRibbonButton* pButton = new CQVTPRibbonButton(0x7300, _T("Export"));
    pButton->AddSubItem(new SizedButton(0x7301, CSize(80, 20)));
    pButton->AddSubItem(new SizedButton(0x7302, CSize(80, 20)));
    pPanel->AddElement(pButton);
    pButton->m_rect = CRect(10, 20, 60, 80);

    pButton->OnShowPopupMenu();
    CQVTPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenu, pButton->m_pPopupMenu);
    ASSERT_NE(pMenu, nullptr);
    m_open.push_back(pMenu->GetSafeHwnd());
    EXPECT_TRUE(pButton->IsDroppedDown());
    EXPECT_TRUE(pMenu->GetRibbonMenuBar()->IsMenuLook());
    // Under the button's bottom-left corner.
    CPoint pt(10, 80);
    m_bar.ClientToScreen(&pt);
    CRect rectMenu;
    pMenu->GetWindowRect(rectMenu);
    EXPECT_EQ(rectMenu.TopLeft(), pt);
    // Copies, linked to the sub-items.
    CQVTPBaseRibbonElement* pCopy = pMenu->FindCopyOf(pButton->GetSubItem(1));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, pButton->GetSubItem(1));
    EXPECT_EQ(pCopy->GetID(), 0x7302u);
    pMenu->DestroyWindow();
    EXPECT_FALSE(pButton->IsDroppedDown());
}

// ---- input -----------------------------------------------------------------------------------------

class MenuInputTest : public RibbonPopupTest
{
protected:
    void SetUp() override
    {
        RibbonPopupTest::SetUp();
        // Three rows: a button with a sub-menu, a plain one, and a second button with one.
        m_pWithMenu = new SizedButton(0x7401, CSize(90, 20));
        m_pWithMenu->AddSubItem(new SizedButton(0x7411, CSize(90, 20)));
        m_pPlain = new SizedButton(0x7402, CSize(90, 20));
        m_pOther = new SizedButton(0x7403, CSize(90, 20));
        m_pOther->AddSubItem(new SizedButton(0x7412, CSize(90, 20)));
        m_elements.Add(m_pWithMenu);
        m_elements.Add(m_pPlain);
        m_elements.Add(m_pOther);
        m_pMenu = OpenMenuOf(m_elements);
        ASSERT_NE(m_pMenu, nullptr);
        m_pBar = m_pMenu->GetRibbonMenuBar();
    }
    void TearDown() override
    {
        CloseAll();
        Free(m_elements);
        RibbonPopupTest::TearDown();
    }
    CQVTPBaseRibbonElement* Row(int i) { return m_pMenu->GetPanel()->GetElement(i); }
    CPoint Inside(int i) { return Row(i)->GetRect().CenterPoint(); }
    void MoveTo(CPoint pt) { m_pBar->SendMessage(WM_MOUSEMOVE, 0, At(pt)); }

    SizedButton* m_pWithMenu = nullptr;
    SizedButton* m_pPlain = nullptr;
    SizedButton* m_pOther = nullptr;
    CQVTPRibbonElementArray m_elements;
    CQVTPRibbonPanelMenu* m_pMenu = nullptr;
    CQVTPRibbonPanelMenuBar* m_pBar = nullptr;
};

TEST_F(MenuInputTest, HoverOpensASubMenuOnlyWhenTheOpenTimerFindsItStillHot)
{
    // Hovering a row with a menu schedules it; nothing opens before the timer.
    MoveTo(Inside(0));
    EXPECT_EQ(m_pBar->m_pPendingOpen, Row(0));
    EXPECT_FALSE(Row(0)->IsDroppedDown());
    m_pBar->SendMessage(WM_TIMER, CQVTPRibbonPanelMenuBar::TimerOpenMenu);
    EXPECT_TRUE(Row(0)->IsDroppedDown());
    EXPECT_EQ(m_pBar->m_pPendingOpen, nullptr);
    Row(0)->ClosePopupMenu();
    Pump();
    EXPECT_FALSE(Row(0)->IsDroppedDown());

    // Moving on to a plain row within the delay: the timer opens nothing.
    MoveTo(Inside(2));
    MoveTo(Inside(1));
    EXPECT_EQ(m_pBar->m_pPendingOpen, Row(2));
    m_pBar->SendMessage(WM_TIMER, CQVTPRibbonPanelMenuBar::TimerOpenMenu);
    EXPECT_FALSE(Row(2)->IsDroppedDown());
    EXPECT_FALSE(Row(0)->IsDroppedDown());
}

TEST_F(MenuInputTest, LeavingAnOpenSubMenuClosesItOnTheCloseTimer)
{
    MoveTo(Inside(0));
    m_pBar->SendMessage(WM_TIMER, CQVTPRibbonPanelMenuBar::TimerOpenMenu);
    ASSERT_TRUE(Row(0)->IsDroppedDown());
    HWND hSub = Row(0)->m_pPopupMenu->GetSafeHwnd();

    // On the plain row the open one becomes the pending close; it stays open until timer 2.
    MoveTo(Inside(1));
    EXPECT_EQ(m_pBar->m_pPendingClose, Row(0));
    EXPECT_TRUE(::IsWindow(hSub));
    // Back on the open row's command part (not its menu part): the close stays pending.
    MoveTo(Inside(0));
    EXPECT_EQ(m_pBar->m_pPendingClose, Row(0));
    EXPECT_TRUE(::IsWindow(hSub));

    // The timer fires with the cursor off the row (it is not on screen here).
    ::SetCursorPos(0, 0);
    m_pBar->SendMessage(WM_TIMER, CQVTPRibbonPanelMenuBar::TimerCloseMenu);
    Pump();
    EXPECT_FALSE(::IsWindow(hSub));
    EXPECT_FALSE(Row(0)->IsDroppedDown());
    EXPECT_EQ(m_pBar->m_pPendingClose, nullptr);
}

TEST_F(MenuInputTest, MovesOfLessThanTenPixelsFromTheOpeningCursorAreIgnored)
{
    CPoint ptStart = Inside(1);
    CPoint ptScreen = ptStart;
    m_pBar->ClientToScreen(&ptScreen);
    m_pBar->m_ptStartCursor = ptScreen;
    const struct
    {
        CPoint offset;
        BOOL lit;
    } cases[] = {{CPoint(9, 0), FALSE}, {CPoint(-9, 9), FALSE}, {CPoint(0, -9), FALSE}, {CPoint(0, 10), TRUE}};
    for (const auto& c : cases)
    {
        MoveTo(Inside(1) + c.offset);
        EXPECT_EQ(m_pMenu->GetPanel()->GetHighlightedElement() != nullptr, c.lit) << c.offset.x << "," << c.offset.y;
    }
    // The first larger move dropped the start: small moves count from now on.
    EXPECT_EQ(m_pBar->m_ptStartCursor, CPoint(-1, -1));
    MoveTo(Inside(0));
    EXPECT_EQ(m_pMenu->GetPanel()->GetHighlightedElement(), Row(0));
}

TEST_F(MenuInputTest, RightOpensTheRowsSubMenuAndLeftClosesOnlyThatSubMenu)
{
    CQVTPRibbonPanel* pPanel = m_pMenu->GetPanel();
    // Down from nothing takes the first row, the one with a sub-menu.
    ASSERT_TRUE(pPanel->ProcessKey(VK_DOWN));
    ASSERT_EQ(pPanel->GetHighlightedElement(), Row(0));
    ASSERT_TRUE(pPanel->ProcessKey(VK_RIGHT));
    ASSERT_TRUE(Row(0)->IsDroppedDown());
    CQVTPRibbonPanelMenu* pSub = DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenu, Row(0)->m_pPopupMenu);
    ASSERT_NE(pSub, nullptr);
    const HWND hSub = pSub->GetSafeHwnd(), hMenu = m_pMenu->GetSafeHwnd();
    // The sub-menu's first row took the highlight through the Home key it was sent.
    EXPECT_NE(pSub->GetPanel()->GetHighlightedElement(), nullptr);

    EXPECT_TRUE(pSub->GetPanel()->ProcessKey(VK_LEFT));
    Pump();
    EXPECT_FALSE(::IsWindow(hSub));
    EXPECT_TRUE(::IsWindow(hMenu)) << "only the sub-menu closes";
    EXPECT_FALSE(Row(0)->IsDroppedDown());

    // In the top menu Left has no parent menu to go back to: it only moves among the rows.
    pPanel->ProcessKey(VK_LEFT);
    Pump();
    EXPECT_TRUE(::IsWindow(hMenu));
}

TEST_F(MenuInputTest, ShiftF10ShowsTheContextMenuAtTheFocusedElement)
{
    CQVTPRibbonPanel* pPanel = m_pMenu->GetPanel();
    pPanel->ProcessKey(VK_DOWN);
    pPanel->ProcessKey(VK_DOWN);
    CQVTPBaseRibbonElement* pFocused = m_pBar->GetFocusedElement();
    ASSERT_NE(pFocused, nullptr);
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    BYTE saved = keys[VK_SHIFT];
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(m_pBar->ProcessKey(VK_F10));
    keys[VK_SHIFT] = saved;
    ::SetKeyboardState(keys);
    ASSERT_EQ(m_bar.menus, 1);
    EXPECT_EQ(m_bar.menuElement, pFocused);
    EXPECT_EQ(m_bar.menuWnd, m_pBar);
    CPoint pt = pFocused->GetRect().TopLeft();
    m_pBar->ClientToScreen(&pt);
    EXPECT_EQ(m_bar.menuPoint, pt);

    // The menu key does the same; with context menus switched off nothing shows.
    EXPECT_TRUE(m_pBar->ProcessKey(VK_APPS));
    EXPECT_EQ(m_bar.menus, 2);
    m_pBar->m_bContextMenuAllowed = FALSE;
    EXPECT_TRUE(m_pBar->ProcessKey(VK_APPS));
    EXPECT_EQ(m_bar.menus, 2);
}

TEST_F(MenuInputTest, ClickingACommandSendsItAndClosesThePopup)
{
    m_pPlain->m_pCommandTarget = &m_site;
    CQVTPBaseRibbonElement* pCopy = Row(1);
    HWND hMenu = m_pMenu->GetSafeHwnd();
    static_cast<CQVTPRibbonButton*>(pCopy)->OnClick(pCopy->GetRect().CenterPoint());
    Pump();
    EXPECT_FALSE(::IsWindow(hMenu));
    ASSERT_EQ(m_site.commands.size(), 1u);
    EXPECT_EQ(m_site.commands[0], 0x7402u);
}

TEST_F(MenuInputTest, AccessibleChildrenAreTheRowsFromOne)
{
    long n = 0;
    ASSERT_EQ(m_pBar->get_accChildCount(&n), S_OK);
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(m_pBar->FillItemAccData(3));
    EXPECT_EQ(m_pBar->m_AccData.m_strName, Row(2)->m_strText);
    EXPECT_FALSE(m_pBar->FillItemAccData(4));
    EXPECT_FALSE(m_pBar->FillItemAccData(0));
}
} // namespace
