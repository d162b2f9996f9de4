// The ribbon category, further: its copy (the minimised ribbon's popup shows one), keyboard
// walks through its elements, first and last element, the hook notice, and the key tips of
// its panels.
#include "ribbon_fixture.h"

#include "QVTPRibbonBar.h"
#include "ribbon_bar_fixture.h"

#include <memory>
#include <vector>

namespace
{
using CategoryMoreTest = RibbonTest;

// A strip category with two panels: "Coil" (Start 101, Stop 102) and "Gauge" (Zero 201).
// A bar may take the category over (Release).
struct TwoPanelCategory
{
    TwoPanelCategory() : owned(new CQVTPRibbonCategory(NULL, _T("&Measure"), 0, 0)), category(*owned)
    {
        category.m_SmallImages.SetImageSize(CSize(16, 16));
        category.m_LargeImages.SetImageSize(CSize(32, 32));
        category.m_SmallImages.Load(17371, ::GetModuleHandle(NULL));
        category.m_LargeImages.Load(17372, ::GetModuleHandle(NULL));
        coil = category.AddPanel(new CQVTPRibbonPanel(_T("Coil")));
        gauge = category.AddPanel(new CQVTPRibbonPanel(_T("Gauge")));
        start = new CQVTPRibbonButton(101, _T("Start"), 0, 0);
        stop = new CQVTPRibbonButton(102, _T("Stop"), 1, 1);
        zero = new CQVTPRibbonButton(201, _T("Zero"), 2, 2);
        coil->AddElement(start);
        coil->AddElement(stop);
        gauge->AddElement(zero);
    }
    CQVTPRibbonCategory* Release() { return owned.release(); }
    std::unique_ptr<CQVTPRibbonCategory> owned;
    CQVTPRibbonCategory& category;
    CQVTPRibbonPanel* coil;
    CQVTPRibbonPanel* gauge;
    CQVTPRibbonButton* start;
    CQVTPRibbonButton* stop;
    CQVTPRibbonButton* zero;
};

TEST_F(CategoryMoreTest, CopyTakesTheContentWithNewPanelsLinkedToTheSource)
{
    TwoPanelCategory src;
    CQVTPRibbonCategory& s = src.category;
    s.m_bIsActive = TRUE;
    s.m_bIsVisible = FALSE;
    s.m_nKey = 7;
    s.m_bFixedOrder = TRUE;
    s.m_bIsCustom = TRUE;
    s.m_nContextID = 3;
    s.m_nCopiedA = 11;
    s.m_nCopiedB = 12;
    s.m_Tab.m_nTabCopiedA = 21;
    for (int n : {2, 0, -1})
        s.m_arCollapseOrder.Add(n);
    s.SetRect(CRect(0, 90, 400, 200));
    ASSERT_GT(s.m_SmallImages.GetCount(), 2);

    CQVTPRibbonCategory copy;
    copy.CopyFrom(s);
    EXPECT_EQ(CString(copy.GetName()), CString(_T("Measure")));
    EXPECT_TRUE(copy.IsActive());
    EXPECT_FALSE(copy.IsVisible());
    EXPECT_EQ(copy.m_nKey, 7);
    EXPECT_TRUE(copy.m_bFixedOrder);
    EXPECT_TRUE(copy.m_bIsCustom);
    EXPECT_EQ(copy.GetContextID(), 3);
    EXPECT_EQ(copy.m_nCopiedA, 11);
    EXPECT_EQ(copy.m_nCopiedB, 12);
    EXPECT_EQ(copy.GetRect(), CRect(0, 90, 400, 200));
    EXPECT_EQ(copy.m_arCollapseOrder.GetSize(), 3);
    EXPECT_EQ(copy.m_arCollapseOrder[1], 0);
    EXPECT_EQ(copy.m_arCollapseOrder[2], -1);

    // The tab keeps its keys and belongs to the copy.
    EXPECT_EQ(copy.GetTab().m_strKeys, CString(_T("M")));
    EXPECT_EQ(copy.GetTab().m_nTabCopiedA, 21);
    EXPECT_EQ(copy.GetTab().GetParentCategory(), &copy);

    // Panels: new objects with the same names and elements, each element and the collapsed
    // button linked to its source.
    ASSERT_EQ(copy.GetPanelCount(), 2);
    const LPCTSTR names[] = {_T("Coil"), _T("Gauge")};
    for (int i = 0; i < 2; i++)
    {
        CQVTPRibbonPanel* p = copy.GetPanel(i);
        EXPECT_NE(p, s.GetPanel(i));
        EXPECT_EQ(p->m_strName, CString(names[i]));
        EXPECT_EQ(p->GetParentCategory(), &copy);
        EXPECT_EQ(p->GetDefaultButton().GetOriginal(), &s.GetPanel(i)->GetDefaultButton());
    }
    ASSERT_EQ(copy.GetPanel(0)->GetElementCount(), 2);
    EXPECT_EQ(copy.GetPanel(0)->GetElement(1)->GetText(), CString(_T("Stop")));
    EXPECT_EQ(copy.GetPanel(0)->GetElement(1)->GetOriginal(), src.stop);
    EXPECT_EQ(copy.GetPanel(1)->GetElement(0)->GetOriginal(), src.zero);

    // The strips are the copy's own, of the same images.
    EXPECT_EQ(copy.GetImageCount(FALSE), s.GetImageCount(FALSE));
    EXPECT_EQ(copy.GetImageSize(TRUE), CSize(32, 32));
    EXPECT_NE(copy.m_SmallImages.GetImageWell(), s.m_SmallImages.GetImageWell());
    EXPECT_TRUE(copy.m_ScrollLeft.IsLeftScroll());
    EXPECT_FALSE(copy.m_ScrollRight.IsLeftScroll());
}

// A command of a copied element reaches the window of the source element.
TEST_F(CategoryMoreTest, CopiedElementsRunTheSourcesCommands)
{
    CommandRecorder target;
    ASSERT_TRUE(target.CreateHidden());
    TwoPanelCategory src;
    src.stop->m_pCommandTarget = &target;
    CQVTPRibbonCategory copy;
    copy.CopyFrom(src.category);
    CQVTPBaseRibbonElement* pStop = copy.FindByCommandId(102);
    ASSERT_NE(pStop, nullptr);
    EXPECT_NE(pStop, src.stop);
    EXPECT_TRUE(pStop->NotifyCommand(FALSE));
    EXPECT_EQ(target.commands, (std::vector<UINT>{102}));
    target.DestroyWindow();
}

// The copy's scroll buttons scroll the copy: the source stays where it was.
TEST_F(CategoryMoreTest, CopyScrollsItselfNotTheSource)
{
    TwoPanelCategory src;
    src.category.SetRect(CRect(0, 0, 60, 110));
    src.category.RecalcLayout(&m_dc);
    CQVTPRibbonCategory copy;
    copy.CopyFrom(src.category);
    copy.RecalcLayout(&m_dc);
    ASSERT_FALSE(copy.m_ScrollRight.GetRect().IsRectEmpty());
    copy.m_ScrollRight.OnClick(CPoint(55, 10));
    EXPECT_EQ(copy.GetScrollOffset(), 50);
    EXPECT_EQ(src.category.GetScrollOffset(), 0);
}


// A button that records what its category tells it: the state of its inner windows and the
// hook value.
struct RecordingButton : CQVTPRibbonButton
{
    RecordingButton(UINT nID, LPCTSTR lpszText) : CQVTPRibbonButton(nID, lpszText) {}
    void ShowInnerWindows(BOOL bShow) override { shown = bShow; }
    void OnRTLChanged(BOOL bValue) override { hook = bValue; }
    int shown = -1;
    int hook = -1;
};

TEST_F(CategoryMoreTest, KeysWalkTheElementsAndRunTheFocusedOne)
{
    CommandRecorder target;
    ASSERT_TRUE(target.CreateHidden());
    TwoPanelCategory two;
    for (CQVTPRibbonButton* p : {two.start, two.stop, two.zero})
        p->m_pCommandTarget = &target;
    two.category.SetRect(CRect(0, 0, 400, 110));
    two.category.RecalcLayout(&m_dc);
    // Start and Stop stand side by side in "Coil", Zero in "Gauge" right of them.
    ASSERT_LE(two.start->GetRect().right, two.stop->GetRect().left);
    ASSERT_LE(two.stop->GetRect().right, two.zero->GetRect().left);

    CQVTPBaseRibbonElement* none = nullptr;
    const struct
    {
        const char* what;
        UINT key;
        BOOL handled;
        CQVTPBaseRibbonElement* focused;
    } steps[] = {
        {"Tab without focus takes the first", VK_TAB, TRUE, two.start},
        {"Tab", VK_TAB, TRUE, two.stop},
        {"Tab into the next panel", VK_TAB, TRUE, two.zero},
        {"Tab from the last wraps", VK_TAB, TRUE, two.start},
        {"Right", VK_RIGHT, TRUE, two.stop},
        {"Right into the next panel", VK_RIGHT, TRUE, two.zero},
        {"Left", VK_LEFT, TRUE, two.stop},
        {"a letter is not the category's", 'A', FALSE, two.stop},
        {"Escape neither", VK_ESCAPE, FALSE, two.stop},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(two.category.ProcessKey(s.key), s.handled);
        EXPECT_EQ(two.category.GetFocusedElement(), s.focused ? s.focused : none);
        // Only one element has the focus, and the walk does not highlight.
        int nFocused = 0;
        for (CQVTPRibbonButton* p : {two.start, two.stop, two.zero})
        {
            nFocused += p->IsFocused() ? 1 : 0;
            EXPECT_FALSE(p->IsHighlighted());
        }
        EXPECT_EQ(nFocused, 1);
    }
    // Return runs the focused element's command.
    EXPECT_TRUE(two.category.ProcessKey(VK_RETURN));
    target.Pump();
    EXPECT_EQ(target.commands, (std::vector<UINT>{102}));
    target.DestroyWindow();

    // Without a focused element Return is not handled; an empty category takes no keys.
    CQVTPRibbonCategory empty;
    EXPECT_FALSE(empty.ProcessKey(VK_TAB));
    EXPECT_FALSE(empty.ProcessKey(VK_RETURN));
}

TEST_F(CategoryMoreTest, FirstAndLastElementScrollTheRow)
{
    TwoPanelCategory two;
    // Too narrow: both panels collapse and the row scrolls.
    two.category.SetRect(CRect(0, 0, 60, 110));
    two.category.RecalcLayout(&m_dc);
    ASSERT_FALSE(two.category.m_ScrollRight.GetRect().IsRectEmpty());

    EXPECT_EQ(two.category.GetLastElement(), &two.gauge->GetDefaultButton());
    EXPECT_TRUE(two.category.m_ScrollRight.GetRect().IsRectEmpty());
    EXPECT_GT(two.category.GetScrollOffset(), 0);
    EXPECT_EQ(two.category.GetFirstElement(), &two.coil->GetDefaultButton());
    EXPECT_EQ(two.category.GetScrollOffset(), 0);

    // Wide: the first and the last tab stops.
    two.category.SetRect(CRect(0, 0, 400, 110));
    two.category.RecalcLayout(&m_dc);
    EXPECT_EQ(two.category.GetFirstElement(), two.start);
    EXPECT_EQ(two.category.GetLastElement(), two.zero);
}

TEST_F(CategoryMoreTest, ElementWindowsFollowTheActiveStateAndTheHookReachesEveryElement)
{
    CQVTPRibbonCategory category;
    CQVTPRibbonPanel* panel = category.AddPanel(new CQVTPRibbonPanel(_T("Coil")));
    RecordingButton* inPanel = new RecordingButton(1, _T("Start"));
    RecordingButton* hidden = new RecordingButton(2, _T("Hidden"));
    panel->AddElement(inPanel);
    category.AddHidden(hidden);
    category.SetRect(CRect(0, 0, 400, 110));
    category.RecalcLayout(&m_dc);
    ASSERT_FALSE(inPanel->GetRect().IsRectEmpty());

    category.SetActive(TRUE);
    EXPECT_EQ(inPanel->shown, 1);
    category.SetActive(FALSE);
    EXPECT_EQ(inPanel->shown, 0);

    category.NotifyPanelsHook(TRUE);
    EXPECT_EQ(inPanel->hook, 1);
    EXPECT_EQ(hidden->hook, 1);
    category.RecalcLayout(&m_dc);
    // The hook lays the panels out afresh at the same width: without it a layout at the same
    // width keeps the steps as they are.
    panel->m_nCurrWidthIndex = 99;
    category.RecalcLayout(&m_dc);
    EXPECT_EQ(panel->m_nCurrWidthIndex, 99);
    category.NotifyPanelsHook(FALSE);
    category.RecalcLayout(&m_dc);
    EXPECT_EQ(panel->m_nCurrWidthIndex, 0);
    EXPECT_EQ(hidden->hook, 0);
}

TEST_F(CategoryMoreTest, PanelOfElementFindsItsButtons)
{
    TwoPanelCategory two;
    EXPECT_EQ(two.category.GetPanelOfElement(two.stop), two.coil);
    EXPECT_EQ(two.category.GetPanelOfElement(two.zero), two.gauge);
    EXPECT_EQ(two.category.GetPanelOfElement(&two.gauge->GetDefaultButton()), two.gauge);
    CQVTPRibbonButton stranger(9, _T("Elsewhere"));
    EXPECT_EQ(two.category.GetPanelOfElement(&stranger), nullptr);
}

TEST_F(CategoryMoreTest, TabKeyTipSitsUnderItsText)
{
    CQVTPRibbonCategory category(NULL, _T("&Measure"), 0, 0);
    category.GetTab().m_rect = CRect(100, 20, 180, 44);
    const CSize o = Extent(_T("O")), m = Extent(_T("M"));
    const int w = std::max(o.cx, m.cx) + 10, h = std::max(o.cy, m.cy) + 2;
    // Centred on the tab's text (centre x 140); the text stands centred in the tab from 3
    // below its top (the tab top margin, 23 .. 44); the box starts 2 above the text's bottom.
    const int th = Extent(_T("Measure")).cy;
    const int x = 140 - w / 2, y = 23 + (21 - th) / 2 + th - 2;
    const CRect rect = category.GetTab().GetKeyTipRect(&m_dc, FALSE);
    EXPECT_EQ(rect.TopLeft(), CPoint(x, y)) << rect.left << "," << rect.top << " want " << x << "," << y;
    EXPECT_EQ(rect.Size(), CSize(w, h)) << rect.Width() << "x" << rect.Height() << " want " << w << "x" << h;
    category.GetTab().SetKeyTipKeys(_T(""));
    EXPECT_TRUE(category.GetTab().GetKeyTipRect(&m_dc, FALSE).IsRectEmpty());
}

// ---- in the bar ----------------------------------------------------------------------------------

class CategoryBarTest : public RibbonBarTest
{
protected:
    // "Measure" (M) with the panels "Coil" (Start S, Stop T) and "Gauge" (Zero Z), and an
    // empty second category "View" (V).
    void Build()
    {
        m_two.reset(new TwoPanelCategory);
        m_two->start->SetKeyTipKeys(_T("S"));
        m_two->stop->SetKeyTipKeys(_T("T"));
        m_two->zero->SetKeyTipKeys(_T("Z"));
        measure = m_bar.AddCategory(m_two->Release());
        view = m_bar.AddCategory(new CQVTPRibbonCategory(NULL, _T("&View"), 0, 0));
        m_bar.SendMessage(CQVTPRibbonBar::RecalcMessage);
    }
    std::vector<CString> Keys()
    {
        std::vector<CString> keys;
        for (int i = 0; i < m_bar.GetKeyTips().GetSize(); ++i)
            if (!m_bar.GetKeyTips()[i]->GetKeys().IsEmpty())
                keys.push_back(m_bar.GetKeyTips()[i]->GetKeys());
        return keys;
    }
    std::unique_ptr<TwoPanelCategory> m_two;
    CQVTPRibbonCategory* measure = nullptr;
    CQVTPRibbonCategory* view = nullptr;
};

TEST_F(CategoryBarTest, TabKeyTipOpensThePanelsKeyTipsAndEscapeGoesBack)
{
    Build();
    ShowSite();
    m_bar.ShowKeyTips(NULL, TRUE);
    ASSERT_EQ(m_bar.GetKeyboardNavigationLevel(), 0);
    EXPECT_EQ(Keys(), (std::vector<CString>{_T("M"), _T("V")}));

    // V activates "View" and shows its (no) elements' key tips.
    EXPECT_TRUE(m_bar.ProcessKeyTipKey('V'));
    EXPECT_EQ(m_bar.GetActiveCategory(), view);
    EXPECT_EQ(m_bar.GetKeyboardNavigationLevel(), 1);
    EXPECT_TRUE(Keys().empty());
    m_bar.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(m_bar.GetKeyboardNavigationLevel(), 0);

    EXPECT_TRUE(m_bar.ProcessKeyTipKey('M'));
    EXPECT_EQ(m_bar.GetActiveCategory(), measure);
    EXPECT_EQ(m_bar.GetKeyboardNavigationLevel(), 1);
    EXPECT_EQ(m_bar.GetKeyboardNavLevelCurrent(), measure);
    EXPECT_EQ(Keys(), (std::vector<CString>{_T("S"), _T("T"), _T("Z")}));
    // The boxes are on screen.
    for (int i = 0; i < m_bar.GetKeyTips().GetSize(); ++i)
        EXPECT_TRUE(m_bar.GetKeyTips()[i]->IsWindowVisible()) << i;

    // Escape: back to the tabs.
    m_bar.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(m_bar.GetKeyboardNavigationLevel(), 0);
    EXPECT_EQ(Keys(), (std::vector<CString>{_T("M"), _T("V")}));

    // M then T runs Stop and ends the key tips.
    m_bar.ProcessKeyTipKey('M');
    EXPECT_TRUE(m_bar.ProcessKeyTipKey('T'));
    m_site.Pump();
    EXPECT_EQ(m_site.commands, (std::vector<UINT>{102}));
    EXPECT_EQ(m_bar.GetKeyboardNavigationLevel(), -1);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(CategoryBarTest, PanelKeyTipsReturnToTheirCategoryOnEscape)
{
    Build();
    ShowSite();
    CQVTPRibbonPanel* gauge = measure->GetPanel(1);
    m_bar.ShowKeyTips(gauge, TRUE);
    EXPECT_EQ(Keys(), (std::vector<CString>{_T("Z")}));
    EXPECT_EQ(m_bar.GetKeyboardNavLevelParent(), measure);
    m_bar.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(m_bar.GetKeyboardNavLevelCurrent(), measure);
    EXPECT_EQ(Keys(), (std::vector<CString>{_T("S"), _T("T"), _T("Z")}));
    m_bar.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(m_bar.GetKeyboardNavigationLevel(), 0);
    m_bar.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(m_bar.GetKeyboardNavigationLevel(), -1);
}

TEST_F(CategoryBarTest, CollapsedPanelsShowTheirButtonsKeyTips)
{
    Build();
    measure->GetPanel(0)->GetDefaultButton().SetKeyTipKeys(_T("C"));
    measure->GetPanel(1)->GetDefaultButton().SetKeyTipKeys(_T("G"));
    // Squeezed: both panels collapse to their buttons.
    measure->SetRect(CRect(0, 40, 60, 150));
    measure->RecalcLayout(&m_dc);
    ASSERT_FALSE(measure->GetPanel(0)->GetDefaultButton().GetRect().IsRectEmpty());
    CQVTPRibbonKeyTipArray tips;
    measure->AddKeyTips(tips);
    std::vector<CString> keys;
    for (INT_PTR i = 0; i < tips.GetSize(); i++)
    {
        keys.push_back(tips[i]->GetKeys());
        delete tips[i];
    }
    tips.RemoveAll();
    EXPECT_EQ(keys, (std::vector<CString>{_T("C"), _T("G")}));

    // A minimised ribbon shows none of them outside a popup.
    m_bar.m_dwHideFlags = CQVTPRibbonBar::HideMinimized;
    measure->AddKeyTips(tips);
    EXPECT_EQ(tips.GetSize(), 0);
    m_bar.m_dwHideFlags = 0;
}

TEST_F(CategoryBarTest, TabPressActivatesAndDoubleClickMinimises)
{
    Build();
    ASSERT_EQ(m_bar.GetActiveCategory(), measure);
    const CPoint ptView = view->GetTab().GetRect().CenterPoint();
    ASSERT_FALSE(view->GetTab().GetRect().IsRectEmpty());
    m_bar.OnLButtonDown(0, ptView);
    m_bar.OnLButtonUp(0, ptView);
    EXPECT_EQ(m_bar.GetActiveCategory(), view);

    // The double click of the press that activated the tab does not minimise.
    view->GetTab().OnMouseUp(ptView);
    EXPECT_FALSE(m_bar.IsMinimized());
    // Later it toggles; an inactive tab never does.
    view->m_dwActivationTime = ::GetTickCount() - 10 * ::GetDoubleClickTime();
    view->GetTab().OnMouseUp(ptView);
    EXPECT_TRUE(m_bar.IsMinimized());
    measure->GetTab().OnMouseUp(CPoint(0, 0));
    EXPECT_TRUE(m_bar.IsMinimized());
    view->GetTab().OnMouseUp(ptView);
    EXPECT_FALSE(m_bar.IsMinimized());
}

// The object an accessibility call hands out, compared with the one expected; both
// references are given back.
::testing::AssertionResult IsObject(const VARIANT& v, CQVTPBaseAccessibleObject* pExpected)
{
    if (v.vt != VT_DISPATCH)
        return ::testing::AssertionFailure() << "not an object, vt " << v.vt;
    IAccessible* pWanted = pExpected->GetAccessible(TRUE);
    const BOOL bSame = (IUnknown*)v.pdispVal == (IUnknown*)pWanted;
    pWanted->Release();
    v.pdispVal->Release();
    return bSame ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "another object";
}

VARIANT Child(long n)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

TEST_F(CategoryBarTest, AccessibleBarTabRowTabsAndCategory)
{
    Build();
    // The bar: the tab row and the shown category (no application button, no toolbar).
    long nCount = 0;
    ASSERT_EQ(m_bar.get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 2);
    IDispatch* pChild = NULL;
    ASSERT_EQ(m_bar.get_accChild(Child(2), &pChild), S_OK);
    VARIANT v;
    v.vt = VT_DISPATCH;
    v.pdispVal = pChild;
    EXPECT_TRUE(IsObject(v, measure));
    EXPECT_EQ(m_bar.get_accChild(Child(3), &pChild), E_INVALIDARG);

    // The tab row: a page tab list of the two tabs, between the bar's other children.
    CQVTPRibbonTabArea& area = m_bar.GetTabArea();
    CQVTPAccessibilityData data;
    ASSERT_TRUE(area.FillAccData(NULL, &data));
    EXPECT_EQ(data.m_strName, CString(_T("Ribbon Tabs")));
    EXPECT_EQ(data.m_nRole, ROLE_SYSTEM_PAGETABLIST);
    ASSERT_EQ(area.get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 2);
    ASSERT_EQ(area.accNavigate(NAVDIR_NEXT, Child(CHILDID_SELF), &v), S_OK);
    EXPECT_TRUE(IsObject(v, measure));
    EXPECT_EQ(area.accNavigate(NAVDIR_PREVIOUS, Child(CHILDID_SELF), &v), S_FALSE);

    // Tabs walk among themselves and answer to the tab row.
    ASSERT_EQ(measure->GetTab().accNavigate(NAVDIR_NEXT, Child(CHILDID_SELF), &v), S_OK);
    EXPECT_TRUE(IsObject(v, &view->GetTab()));
    EXPECT_EQ(measure->GetTab().accNavigate(NAVDIR_PREVIOUS, Child(CHILDID_SELF), &v), S_FALSE);
    ASSERT_EQ(view->GetTab().accNavigate(NAVDIR_LEFT, Child(CHILDID_SELF), &v), S_OK);
    EXPECT_TRUE(IsObject(v, &measure->GetTab()));
    EXPECT_EQ(view->GetTab().accNavigate(NAVDIR_RIGHT, Child(CHILDID_SELF), &v), S_FALSE);
    ASSERT_EQ(view->GetTab().get_accParent(&pChild), S_OK);
    v.vt = VT_DISPATCH;
    v.pdispVal = pChild;
    EXPECT_TRUE(IsObject(v, &area));

    // The category: its panels as children, walked one by one.
    ASSERT_EQ(measure->get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 2);
    const struct
    {
        long dir, from, to; // to 0: S_FALSE
    } steps[] = {{NAVDIR_NEXT, 1, 2},       {NAVDIR_NEXT, 2, 0},      {NAVDIR_PREVIOUS, 2, 1},
                 {NAVDIR_LEFT, 1, 0},       {NAVDIR_FIRSTCHILD, 0, 1}, {NAVDIR_LASTCHILD, 0, 2},
                 {NAVDIR_RIGHT, CHILDID_SELF, 0}};
    for (const auto& s : steps)
    {
        const HRESULT hr = measure->accNavigate(s.dir, Child(s.from), &v);
        EXPECT_EQ(hr, s.to != 0 ? S_OK : S_FALSE) << s.dir << " from " << s.from;
        if (s.to != 0)
        {
            EXPECT_EQ(v.lVal, s.to) << s.dir << " from " << s.from;
        }
    }
    // From the category itself back: the tab row while the first category is active, the
    // category before the active one otherwise.
    ASSERT_EQ(measure->accNavigate(NAVDIR_PREVIOUS, Child(CHILDID_SELF), &v), S_OK);
    EXPECT_TRUE(IsObject(v, &area));
    m_bar.SetActiveCategory(view);
    ASSERT_EQ(view->accNavigate(NAVDIR_LEFT, Child(CHILDID_SELF), &v), S_OK);
    EXPECT_TRUE(IsObject(v, measure));
}

// The minimised ribbon opens a pressed tab's category as a popup; a second press closes it.
TEST_F(CategoryBarTest, MinimisedTabPressOpensTheCategoryAsPopup)
{
    Build();
    ShowSite();
    m_bar.SetMinimized(TRUE);
    const CPoint pt = view->GetTab().GetRect().CenterPoint();
    m_bar.OnLButtonDown(0, pt);
    m_bar.OnLButtonUp(0, pt);
    EXPECT_EQ(m_bar.GetActiveCategory(), view);
    EXPECT_TRUE(view->GetTab().IsDroppedDown());
    EXPECT_EQ(m_bar.GetDroppedDown(), &view->GetTab());

    m_bar.OnLButtonDown(0, pt);
    m_bar.OnLButtonUp(0, pt);
    m_site.Pump();
    EXPECT_FALSE(view->GetTab().IsDroppedDown());
    EXPECT_EQ(m_bar.GetDroppedDown(), nullptr);
}

} // namespace
