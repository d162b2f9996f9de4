// The ribbon bar, further: the quick access toolbar above or below the ribbon and the
// customisation request of its menus, the search by name, command rows of a customisation
// grid, and the window-list button of an MDI frame.
#include "ribbon_bar_fixture.h"

#include "QVTPFrameWnd.h"
#include "QVTPGridCtrl.h"
#include "QVTPRegisteredMessages.h"

#include <string>
#include <vector>

namespace
{
class BarMoreTest : public RibbonBarTest
{
protected:
    // One category with a panel, and three quick-access commands.
    void Fill()
    {
        CQVTPRibbonCategory* pCategory = m_bar.AddCategory(new CQVTPRibbonCategory(NULL, _T("Measure"), 0, 0));
        CQVTPRibbonPanel* pPanel = pCategory->AddPanel(new CQVTPRibbonPanel(_T("Coil")));
        pPanel->AddElement(new CQVTPRibbonButton(101, _T("Start coil")));
        pPanel->AddElement(new CQVTPRibbonButton(102, _T("Stop")));
        for (UINT id : {201u, 202u, 203u})
            m_bar.AddToQuickAccess(new CQVTPRibbonButton(id, _T("Save")));
        m_bar.SendMessage(CQVTPRibbonBar::RecalcMessage);
    }
};

TEST_F(BarMoreTest, QuickAccessToolbarMovesBelowTheRibbonAndBack)
{
    Fill();
    ASSERT_TRUE(m_bar.IsQuickAccessToolbarOnTop());
    const int nCaption = m_bar.GetCaptionHeight();
    ASSERT_GT(nCaption, 0);
    const int nHeight = m_bar.GetBarHeight();
    // On top: the toolbar in the top row, the tabs under it.
    EXPECT_EQ(m_bar.GetQuickAccessToolbarLocation().top, 0);
    EXPECT_EQ(m_bar.GetTabsRect().top, nCaption);

    EXPECT_TRUE(m_bar.OnRibbonMenuCommand(CQVTPRibbonBar::MenuBelow));
    EXPECT_FALSE(m_bar.IsQuickAccessToolbarOnTop());
    // Below: no top row, the toolbar's row of the same height under the category, so the bar
    // keeps its height.
    EXPECT_EQ(m_bar.GetCaptionHeight(), 0);
    EXPECT_EQ(m_bar.GetTabsRect().top, 0);
    const CRect rectRow = m_bar.GetQuickAccessToolbarLocation();
    EXPECT_EQ(rectRow.top, m_bar.GetCategoryRect().bottom);
    EXPECT_EQ(rectRow.Height(), nCaption);
    EXPECT_EQ(m_bar.GetBarHeight(), nHeight);
    const CRect rectToolbar = m_bar.GetQuickAccessToolbar().GetRect();
    EXPECT_GE(rectToolbar.top, rectRow.top);
    EXPECT_LE(rectToolbar.bottom, rectRow.bottom);

    EXPECT_TRUE(m_bar.OnRibbonMenuCommand(CQVTPRibbonBar::MenuAbove));
    EXPECT_TRUE(m_bar.IsQuickAccessToolbarOnTop());
    EXPECT_EQ(m_bar.GetQuickAccessToolbarLocation().top, 0);
    EXPECT_EQ(m_bar.GetTabsRect().top, nCaption);
}

// The bar with its system-menu area open to the tests.
class SysMenuAreaBar : public CQVTPRibbonBar
{
public:
    using CQVTPRibbonBar::m_rectSysIcon;
};

// In the new look a ribbon that draws the frame caption shows the frame's small icon at half the
// application button's width + 2 from the left: the quick access toolbar begins 4 pixels past
// the icon, and the system-menu area reaches up to the toolbar. The classic look keeps the
// toolbar 6 pixels after its application button.
TEST_F(BarMoreTest, NewLookToolbarStartsAfterTheCaptionIcon)
{
    SysMenuAreaBar bar;
    ASSERT_TRUE(bar.Create(&m_site));
    bar.SetWindowPos(NULL, 0, 0, 800, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AddCategory(new CQVTPRibbonCategory(NULL, _T("Measure"), 0, 0));
    for (UINT id : {201u, 202u})
        bar.AddToQuickAccess(new CQVTPRibbonButton(id, _T("Save")));
    bar.SetReplaceFrameCaption(TRUE);
    const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
    ASSERT_GT(cxIcon, 0);

    // Without an application button: the icon at 2, the toolbar at 2 + icon + 4.
    bar.SetNewLook(TRUE, TRUE);
    EXPECT_EQ(bar.GetQuickAccessToolbarLocation().left, 2 + cxIcon + 4);
    EXPECT_EQ(bar.m_rectSysIcon.left, 0);
    EXPECT_EQ(bar.m_rectSysIcon.right, 2 + cxIcon + 4);

    // A new-look application button without image is 56 wide: the icon at 28 + 2.
    CQVTPRibbonMainButton main;
    bar.SetApplicationButton(&main);
    bar.RecalcLayout();
    ASSERT_EQ(main.GetRect().Width(), 56);
    EXPECT_EQ(bar.GetQuickAccessToolbarLocation().left, 30 + cxIcon + 4);
    EXPECT_EQ(bar.m_rectSysIcon.right, 30 + cxIcon + 4);

    // Classic: the button stands over the caption, the toolbar 6 after it.
    bar.SetNewLook(FALSE, TRUE);
    EXPECT_EQ(bar.GetQuickAccessToolbarLocation().left, main.GetRect().right + 6);
    bar.SetApplicationButton(NULL);
    bar.DestroyWindow();
}

TEST_F(BarMoreTest, CustomizeAndMoreCommandsAskTheApplication)
{
    Fill();
    m_site.registered.clear(); // the category change of the filling
    EXPECT_TRUE(m_bar.OnRibbonMenuCommand(CQVTPRibbonBar::MenuCustomize));
    EXPECT_TRUE(m_bar.OnRibbonMenuCommand(CQVTPRibbonBar::MenuMore));
    const std::pair<UINT, LPARAM> request(QVTM_ON_RIBBON_CUSTOMIZE, (LPARAM)&m_bar);
    EXPECT_EQ(m_site.registered, (std::vector<std::pair<UINT, LPARAM>>{request, request}));
    // Commands of the menus' own (add, remove) are the caller's.
    EXPECT_FALSE(m_bar.OnRibbonMenuCommand(CQVTPRibbonBar::MenuAdd));
    EXPECT_EQ(m_site.registered.size(), 2u);
}

TEST_F(BarMoreTest, ElementsByNameSearchCategoriesAndTheToolbar)
{
    Fill();
    CQVTPRibbonCategory* pCategory = m_bar.GetCategory(0);
    CQVTPRibbonButton* pHidden = new CQVTPRibbonButton(301, _T("Coil report"));
    pCategory->AddHidden(pHidden);
    const struct
    {
        LPCTSTR text;
        std::vector<UINT> ids;
    } cases[] = {
        // The panel's elements (its collapsed-panel button is named after it), then the
        // hidden element; any case.
        {_T("coil"), {101, pCategory->GetPanel(0)->GetDefaultButton().GetID(), 301}},
        {_T("SAVE"), {201, 202, 203}},
        {_T("nothing"), {}},
    };
    for (const auto& c : cases)
    {
        CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> found;
        m_bar.GetElementsByName(c.text, found);
        std::vector<UINT> ids;
        for (INT_PTR i = 0; i < found.GetSize(); i++)
            ids.push_back(found[i]->GetID());
        EXPECT_EQ(ids, c.ids) << (LPCTSTR)c.text;
    }
}

TEST_F(BarMoreTest, CommandGridRowsOncePerCommandWithSubItemsFolded)
{
    CQVTPGridCtrl grid;
    grid.InsertColumn(0, _T("Command"), 200);
    CQVTPRibbonButton open(301, _T("&Open"));
    open.SetToolTipText(_T("Open a coil file"));
    open.AddSubItem(new CQVTPRibbonButton(302, _T("Open &recent")));
    open.AddSubItem(new CQVTPRibbonButton(0, _T("no command")));
    open.AddSubItem(new CQVTPRibbonButton(303, _T("Open &copy")));
    CQVTPRibbonButton again(301, _T("Open again"));
    CQVTPRibbonButton plain(304, _T("&Print"));
    CQVTPRibbonSeparator separator;
    CQVTPRibbonButton none((UINT)-1, _T("none"));

    CQVTPGridRow* pOpen = open.AddToCommandGrid(&grid);
    ASSERT_NE(pOpen, nullptr);
    // The tooltip names the row; the sub-items with a command hang under it, folded.
    EXPECT_EQ(CString(pOpen->GetItem(0)->GetValue().bstrVal), CString(_T("Open a coil file")));
    EXPECT_EQ(pOpen->m_dwData, (DWORD_PTR)&open);
    ASSERT_EQ(pOpen->GetSubRowCount(), 2);
    EXPECT_EQ(CString(pOpen->GetSubRow(0)->GetItem(0)->GetValue().bstrVal), CString(_T("Open recent")));
    EXPECT_EQ(pOpen->GetSubRow(1)->m_dwData, (DWORD_PTR)open.GetSubItem(2));
    EXPECT_FALSE(pOpen->IsExpanded());

    // The same command again, a separator and a no-command element add nothing; a plain
    // button adds a row named by its label.
    EXPECT_EQ(again.AddToCommandGrid(&grid), nullptr);
    EXPECT_EQ(separator.AddToCommandGrid(&grid), nullptr);
    EXPECT_EQ(none.AddToCommandGrid(&grid), nullptr);
    CQVTPGridRow* pPrint = plain.AddToCommandGrid(&grid);
    ASSERT_NE(pPrint, nullptr);
    EXPECT_EQ(CString(pPrint->GetItem(0)->GetValue().bstrVal), CString(_T("Print")));
    EXPECT_FALSE(pPrint->IsGroup());
    // Under a parent row the duplicate test looks among its children only.
    EXPECT_NE(again.AddToCommandGrid(&grid, pPrint), nullptr);
    EXPECT_EQ(again.AddToCommandGrid(&grid, pPrint), nullptr);
}

// ---- labels on glass ------------------------------------------------------------------------------

// A theme that records the text it is asked to draw on glass.
class GlassRecorder : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(GlassRecorder)
public:
    int DrawTextOnGlass(CDC* /*pDC*/, CString strText, CRect rect, DWORD /*dwFlags*/, int nGlowSize,
                        COLORREF clrText) override
    {
        s_text = strText;
        s_rect = rect;
        s_glow = nGlowSize;
        s_color = clrText;
        return 0;
    }
    static CString s_text;
    static CRect s_rect;
    static int s_glow;
    static COLORREF s_color;
};
IMPLEMENT_DYNCREATE(GlassRecorder, CQVTPVisualManager)
CString GlassRecorder::s_text;
CRect GlassRecorder::s_rect;
int GlassRecorder::s_glow = -1;
COLORREF GlassRecorder::s_color = 0;

TEST_F(BarMoreTest, LabelsOnGlassGoThroughTheThemeWhiteInAMaximisedFrame)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Mill"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    CQVTPRibbonBar bar;
    ASSERT_TRUE(bar.Create(pFrame));
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(GlassRecorder));
    const BOOL bGlass = qvtpGlobalData.IsDrawOnGlass;
    qvtpGlobalData.IsDrawOnGlass = TRUE;

    CQVTPRibbonButton button(1, _T("Start"));
    button.SetParentRibbonBar(&bar);
    const struct
    {
        BOOL maximised;
        COLORREF given, drawn;
    } cases[] = {{FALSE, RGB(10, 20, 30), RGB(10, 20, 30)}, {TRUE, RGB(10, 20, 30), RGB(255, 255, 255)}};
    for (const auto& c : cases)
    {
        // The maximised state is the frame's style bit; the hidden frame need not be shown.
        pFrame->ModifyStyle(c.maximised ? 0 : WS_MAXIMIZE, c.maximised ? WS_MAXIMIZE : 0);
        GlassRecorder::s_text.Empty();
        const int nHeight = button.DrawLabelText(&m_dc, _T("Start"), CRect(5, 6, 80, 26), DT_SINGLELINE, c.given);
        EXPECT_EQ(GlassRecorder::s_text, CString(_T("Start")));
        EXPECT_EQ(GlassRecorder::s_rect, CRect(5, 6, 80, 26));
        EXPECT_EQ(GlassRecorder::s_glow, 10); // the element's glow size
        EXPECT_EQ(GlassRecorder::s_color, c.drawn) << c.maximised;
        EXPECT_EQ(nHeight, Extent(_T("Start")).cy);
    }
    // Off the glass the theme is not asked.
    qvtpGlobalData.IsDrawOnGlass = FALSE;
    GlassRecorder::s_text.Empty();
    button.DrawLabelText(&m_dc, _T("Stop"), CRect(5, 6, 80, 26), DT_SINGLELINE, RGB(1, 2, 3));
    EXPECT_TRUE(GlassRecorder::s_text.IsEmpty());

    qvtpGlobalData.IsDrawOnGlass = bGlass;
    CQVTPVisualManager::SetDefaultManager(NULL);
    bar.DestroyWindow();
    pFrame->DestroyWindow();
}

// ---- the window list ------------------------------------------------------------------------------

class WindowListTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        m_pFrame = new CQVTPMDIFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Mill"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(10, 10, 710, 510)));
        ASSERT_TRUE(m_bar.Create(m_pFrame));
        m_pFrame->m_uiWindowsDlgMenuId = 0xE130 + 9;
        m_pFrame->m_strWindowsDlgMenuText = _T("&Windows...");
    }
    void TearDown() override
    {
        if (::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        RibbonTest::TearDown();
    }
    void OpenChildren(int n)
    {
        for (int i = 0; i < n; i++)
        {
            CQVTPMDIChildWnd* pChild = new CQVTPMDIChildWnd;
            CString title;
            title.Format(_T("Coil %d"), i + 1);
            ASSERT_TRUE(pChild->Create(NULL, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), m_pFrame));
            m_children.push_back(pChild);
        }
    }
    std::vector<std::wstring> Labels()
    {
        std::vector<std::wstring> labels;
        for (int i = 0; i < m_button.GetSubItemCount(); i++)
            labels.push_back(m_button.GetSubItem(i)->IsSeparator() ? L"-" : (LPCTSTR)m_button.GetSubItem(i)->GetText());
        return labels;
    }
    void Rebuild()
    {
        m_button.SetParentRibbonBar(&m_bar);
        m_button.UpdateWindowList();
    }
    CQVTPMDIFrameWnd* m_pFrame = NULL;
    CQVTPRibbonBar m_bar;
    CQVTPRibbonButton m_button{0, _T("Windows")};
    std::vector<CQVTPMDIChildWnd*> m_children;
};

TEST_F(WindowListTest, TwelveChildrenListNineThenTheWindowsCommand)
{
    m_button.SetWindowsMenu();
    m_button.AddSubItem(new CQVTPRibbonButton(5, _T("Cascade")));
    OpenChildren(12);
    // The last one created is on top and active.
    Rebuild();
    std::vector<std::wstring> expected = {L"Cascade", L"-"};
    for (int i = 0; i < 9; i++)
    {
        CString label;
        label.Format(_T("&%d Coil %d"), i + 1, 12 - i);
        expected.push_back((LPCTSTR)label);
    }
    expected.push_back(L"&Windows...");
    EXPECT_EQ(Labels(), expected);
    CQVTPBaseRibbonElement* pFirst = m_button.GetSubItem(2);
    EXPECT_EQ(pFirst->GetID(), 0xFF00u);
    EXPECT_EQ(pFirst->m_dwData, (DWORD_PTR)m_children[11]->GetSafeHwnd());
    EXPECT_EQ(pFirst->IsChecked(), 1);
    EXPECT_EQ(m_button.GetSubItem(3)->IsChecked(), 0);
    EXPECT_EQ(m_button.GetSubItem(11)->GetID(), 0xE130u + 9);

    // Another child activated through the MDI client: the list follows, and is rebuilt in
    // place (the button's own items stay once).
    ::SendMessage(m_pFrame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)m_children[0]->GetSafeHwnd(), 0);
    Rebuild();
    ASSERT_EQ(m_button.GetSubItemCount(), 12);
    EXPECT_EQ(m_button.GetSubItem(0)->GetText(), CString(_T("Cascade")));
    EXPECT_EQ(m_button.GetSubItem(2)->m_dwData, (DWORD_PTR)m_children[0]->GetSafeHwnd());
    EXPECT_EQ(m_button.GetSubItem(2)->IsChecked(), 1);
}

TEST_F(WindowListTest, ChoosingAWindowActivatesItAndRestoresItWhenMinimised)
{
    m_button.SetWindowsMenu();
    OpenChildren(3);
    struct Case
    {
        int child;
        BOOL minimised;
    } const cases[] = {{0, FALSE}, {1, TRUE}};
    for (const Case& c : cases)
    {
        CQVTPMDIChildWnd* pChild = m_children[c.child];
        if (c.minimised)
        {
            pChild->ShowWindow(SW_MINIMIZE);
            ASSERT_TRUE(pChild->IsIconic());
        }
        Rebuild();
        // The list's entry for that child, as the menu shows it.
        CQVTPBaseRibbonElement* pItem = NULL;
        for (int i = 0; i < m_button.GetSubItemCount(); i++)
            if (m_button.GetSubItem(i)->m_dwData == (DWORD_PTR)pChild->GetSafeHwnd())
                pItem = m_button.GetSubItem(i);
        ASSERT_NE(pItem, nullptr) << c.child;
        ASSERT_EQ(pItem->GetID(), 0xFF00u);
        EXPECT_TRUE(pItem->NotifyCommand(FALSE)) << c.child;
        EXPECT_EQ((HWND)::SendMessage(m_pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0), pChild->GetSafeHwnd())
            << c.child;
        EXPECT_FALSE(pChild->IsIconic()) << c.child;
    }
}

TEST_F(WindowListTest, FewChildrenShowTheWindowsCommandOnlyWhenAlwaysAsked)
{
    m_button.SetWindowsMenu();
    OpenChildren(2);
    Rebuild();
    EXPECT_EQ(Labels(), (std::vector<std::wstring>{L"-", L"&1 Coil 2", L"&2 Coil 1"}));
    m_pFrame->m_bShowWindowsDlgAlways = TRUE;
    Rebuild();
    EXPECT_EQ(Labels(), (std::vector<std::wstring>{L"-", L"&1 Coil 2", L"&2 Coil 1", L"&Windows..."}));
}

} // namespace
