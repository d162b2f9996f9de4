// The property sheet: tree and list navigators, a refused activation, the computed
// navigator width, the pages a transition collects, wizard button placement, the next
// hook, Aero caption heights, page placement and the footer line, a child sheet.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>
#include <afxdlgs.h>

#include "QVTPGlobalData.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPListBox.h"
#include "QVTPPropertyPage.h"
#include "QVTPPropertySheet.h"
#include "QVTPTreeCtrl.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"
#include "scene_input.h"
#include "listsres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <memory>
#include <vector>

namespace
{
// Passed to Create for top-level sheets. Tests that work with the real pointer or screen pixels
// add WS_VISIBLE; the child sheets replace it with WS_CHILD | WS_VISIBLE.
const DWORD kSheetStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Dispatches what is waiting in the queue and returns as soon as the queue is empty, so posted
// work is done before a test reads positions or state.
void PumpMessages()
{
    MSG msg;
    // The limit of 1000 ends the loop even when a window keeps producing messages. A WM_PAINT for
    // a region that is never validated, for instance, comes back on each peek.
    for (int i = 0; i < 1000 && ::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE); i++)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// A page that can refuse to be left and answers the wizard's next step as told.
class CTestPage : public CQVTPPropertyPage
{
public:
    explicit CTestPage(UINT nId) : CQVTPPropertyPage(nId) {}
    // While TRUE, OnKillActive answers FALSE without running the base handler, and the sheet has
    // to stay on this page. Tests set it back to FALSE when done, so that nothing later is held up
    // by it.
    BOOL m_bRefuseLeave = FALSE;
    // Returned as it is from OnWizardNext: 0 lets the wizard advance, -1 keeps the current page.
    LRESULT m_lNext = 0;
    BOOL OnKillActive() override { return m_bRefuseLeave ? FALSE : CQVTPPropertyPage::OnKillActive(); }
    LRESULT OnWizardNext() override { return m_lNext; }
};

// Holds four pages and one sheet that are not yet connected. Each test sets the look and adds the
// pages it wants before Create, because the look decides which navigator the window gets.
class PropertySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order fixes the indices used throughout: 0 General, 1 Channels, 2 Display settings,
        // 3 Users.
        const UINT ids[] = {IDD_PAGE_GENERAL, IDD_PAGE_CHANNELS, IDD_PAGE_DISPLAY, IDD_PAGE_USERS};
        for (UINT id : ids)
            m_pages.push_back(std::make_unique<CTestPage>(id));
    }
    void TearDown() override
    {
        // A test may already have destroyed the sheet, as the child sheet test does before its
        // parent goes; the handle is then NULL and there is nothing left to destroy.
        if (m_sheet.GetSafeHwnd() != NULL)
            m_sheet.DestroyWindow();
        PumpMessages();
    }
    // Adds the first n pages, so page index and position in m_pages agree. n may be at most 4, the
    // number SetUp creates.
    void AddPages(int n = 4)
    {
        for (int i = 0; i < n; i++)
            m_sheet.AddPage(m_pages[i].get());
    }
    // Called after the look and the pages are set. It pumps the queue once, so the layout has
    // settled before the first check.
    void Create(CWnd* pParent = NULL, DWORD dwStyle = kSheetStyle)
    {
        ASSERT_TRUE(m_sheet.Create(pParent, dwStyle));
        PumpMessages();
    }
    // The page's window rectangle in the sheet's client coordinates. A property page gets its
    // window when it is first activated, so page i must have been active once; afterwards the
    // rectangle can be read while another page is showing.
    CRect PageRect(int i)
    {
        CRect rect;
        m_pages[i]->GetWindowRect(rect);
        m_sheet.ScreenToClient(rect);
        return rect;
    }
    // The outer window rectangle, borders included, converted from screen to sheet client
    // coordinates so it can be compared with PageRect and GetClientRect.
    CRect ChildRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        m_sheet.ScreenToClient(rect);
        return rect;
    }

    // Declared before m_sheet on purpose: members are destroyed in reverse order, so the sheet,
    // which was given raw pointers to these pages, goes first.
    std::vector<std::unique_ptr<CTestPage>> m_pages;
    CQVTPPropertySheet m_sheet;
};

TEST_F(PropertySheetTest, TreeNavigatorActivatesPagesAndKeepsARefusedOne)
{
    // The second argument is the navigator's width in pixels; -1 asks for a computed one.
    m_sheet.SetLook(CQVTPPropertySheet::PropSheetLook_Tree, 150);
    CQVTPPropSheetCategory* pStand = m_sheet.AddTreeCategory(_T("Stand"));
    m_sheet.AddPageToTree(pStand, m_pages[0].get());
    m_sheet.AddPageToTree(pStand, m_pages[1].get());
    // A NULL category puts the page at the root, next to "Stand" instead of beneath it.
    m_sheet.AddPageToTree(NULL, m_pages[2].get());
    Create();
    CQVTPTreeCtrl* pTree = m_sheet.GetTreeNavigator();
    ASSERT_NE(nullptr, pTree);
    // One category item plus three page items.
    EXPECT_EQ(4u, pTree->GetCount());
    EXPECT_EQ(pStand->m_hTreeItem, pTree->GetParentItem(m_pages[1]->m_hTreeNode));
    // After creation the selection is on the first page's item, not on the category above it.
    EXPECT_EQ(pTree->GetSelectedItem(), m_pages[0]->m_hTreeNode);

    // Selecting an item notifies the sheet within the call, so the active index can be checked
    // without pumping messages.
    pTree->SelectItem(m_pages[1]->m_hTreeNode);
    EXPECT_EQ(1, m_sheet.GetActiveIndex());
    // The category remembers the item last chosen beneath it; the jump back from the category item
    // below depends on this.
    EXPECT_EQ(m_pages[1]->m_hTreeNode, pStand->m_hLastSelectedItem);

    // The category item goes to the page last chosen beneath it.
    pTree->SelectItem(m_pages[2]->m_hTreeNode);
    EXPECT_EQ(2, m_sheet.GetActiveIndex());
    // Expects page 1 and not page 0: page 1 was chosen last, which tells remembering apart from
    // simply taking the first child.
    pTree->SelectItem(pStand->m_hTreeItem);
    EXPECT_EQ(1, m_sheet.GetActiveIndex());

    // A page that refuses to be left keeps the tree on it.
    m_pages[1]->m_bRefuseLeave = TRUE;
    // The tree is asked to move first and the page refuses afterwards, so the sheet has to put the
    // selection back as well as keep the page.
    pTree->SelectItem(m_pages[2]->m_hTreeNode);
    EXPECT_EQ(1, m_sheet.GetActiveIndex());
    EXPECT_EQ(m_pages[1]->m_hTreeNode, pTree->GetSelectedItem());
    m_pages[1]->m_bRefuseLeave = FALSE;
}

TEST_F(PropertySheetTest, ListNavigatorActivatesPagesAndKeepsARefusedOne)
{
    m_sheet.SetLook(CQVTPPropertySheet::PropSheetLook_List, 150);
    m_sheet.m_arGroupCaptions.Add(_T("Settings"));
    // Captions and positions are parallel arrays. Position 2 puts "Settings" in row 2, giving the
    // rows General, Channels, Settings, Display settings.
    m_sheet.m_arGroupPositions.Add(2);
    AddPages(3);
    Create();
    CQVTPListBox* pList = m_sheet.GetListNavigator();
    ASSERT_NE(nullptr, pList);
    // Three pages and one caption.
    ASSERT_EQ(4, pList->GetCount());
    EXPECT_TRUE(pList->IsCaptionItem(2));
    // Page 2 is in row 3, because the caption before it takes up a row.
    EXPECT_EQ(3, m_sheet.FindPageInList(m_pages[2].get()));
    // Images follow the page positions, captions left out.
    EXPECT_EQ(2, pList->GetItemImage(3));

    // Selects a row as a user would. SetCurSel does not send LBN_SELCHANGE by itself, so the
    // notification is sent to the sheet by hand.
    auto choose = [&](int nRow) {
        pList->SetCurSel(nRow);
        m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(CQVTPPropertySheet::IdList, LBN_SELCHANGE),
                            (LPARAM)pList->GetSafeHwnd());
    };
    // Row 3 has to be translated back to page 2, past the caption.
    choose(3);
    EXPECT_EQ(2, m_sheet.GetActiveIndex());
    m_pages[2]->m_bRefuseLeave = TRUE;
    // The list already shows row 0 when the page refuses, so the check for row 3 proves that the
    // sheet moved the selection back.
    choose(0);
    EXPECT_EQ(2, m_sheet.GetActiveIndex());
    EXPECT_EQ(3, pList->GetCurSel());
    m_pages[2]->m_bRefuseLeave = FALSE;
    // Activation from elsewhere moves the list along.
    m_sheet.SetActivePage(1);
    // Page 1 lies before the caption, so here row and page index are the same.
    EXPECT_EQ(1, pList->GetCurSel());
}

TEST_F(PropertySheetTest, NavigatorWidthMinusOneIsTheWidestCaptionPlusTen)
{
    // -1 makes the sheet measure its captions instead of taking a fixed width.
    m_sheet.SetLook(CQVTPPropertySheet::PropSheetLook_Tree, -1);
    AddPages();
    Create();
    CClientDC dc(&m_sheet);
    // Measures with the same global regular font the expected width is based on; another font
    // would give other extents.
    CFont* pOld = dc.SelectObject(&qvtpGlobalData.FontRegular);
    int nWidest = 0;
    for (LPCTSTR p : {_T("General"), _T("Channels"), _T("Display settings"), _T("Users")})
        nWidest = std::max(nWidest, (int)dc.GetTextExtent(p).cx);
    // Put back before the DC goes away, since the font is a shared global and must not stay
    // selected.
    dc.SelectObject(pOld);
    // With a widest caption of 90 pixels the navigator is 100 wide, and the tree inside it is 98
    // wide, starting at 1.
    EXPECT_EQ(nWidest + 10, m_sheet.GetNavigatorWidth());
    // Shrunk by a pixel on each side outside the themed look.
    EXPECT_EQ(nWidest + 10 - 2, ChildRect(m_sheet.GetTreeNavigator()).Width());
    EXPECT_EQ(1, ChildRect(m_sheet.GetTreeNavigator()).left);
    // The pages lie right of the navigator.
    EXPECT_GE(PageRect(0).left, nWidest + 10);
}

// The list draws its rows 2 pixels in from each side and the text 4 pixels in from the row's
// sides: a computed width leaves the widest caption its whole room.
TEST(PropertySheetList, ComputedNavigatorShowsTheWidestCaptionWhole)
{
    // Runs once as a top-level sheet and once as a child, as the two are laid out differently
    // around the navigator.
    for (BOOL bChild : {FALSE, TRUE})
    {
        CWnd parent;
        ASSERT_TRUE(
            parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 700, 500), NULL, 0));
        // The pages are declared before the sheet, so they outlive it at the end of each pass.
        CTestPage page1(IDD_PAGE_GENERAL), page2(IDD_PAGE_DISPLAY);
        CQVTPPropertySheet sheet;
        sheet.SetLook(CQVTPPropertySheet::PropSheetLook_List, -1);
        sheet.AddPage(&page1);
        sheet.AddPage(&page2);
        ASSERT_TRUE(bChild ? sheet.Create(&parent, WS_CHILD | WS_VISIBLE) : sheet.Create(NULL, kSheetStyle));
        PumpMessages();
        CClientDC dc(&sheet);
        CFont* pOld = dc.SelectObject(&qvtpGlobalData.FontRegular);
        // "Display settings" is the longer of the two captions, so it alone decides the width
        // needed.
        const int nWidest = dc.GetTextExtent(_T("Display settings")).cx;
        dc.SelectObject(pOld);
        CRect rectList;
        sheet.GetListNavigator()->GetClientRect(rectList);
        // The insets add up to 12 pixels: a caption of 90 needs a client width of at least 102.
        EXPECT_GE(rectList.Width() - 2 * 2 - 2 * 4, nWidest) << (bChild ? "child" : "top-level");
        // The sheet goes before the parent, which in the child pass owns its window.
        sheet.DestroyWindow();
        parent.DestroyWindow();
        PumpMessages();
    }
}

// The outlook look: an outlook bar at the left with one button a page; a click on a button
// activates its page and shows that button checked.
TEST_F(PropertySheetTest, OutlookLookShowsAButtonAPageAndActivatesTheClickedOne)
{
    m_sheet.SetLook(CQVTPPropertySheet::PropSheetLook_OutlookBar, 120);
    AddPages();
    Create();
    EXPECT_EQ(120, m_sheet.GetNavigatorWidth());
    CQVTPOutlookBar* pBar = m_sheet.GetOutlookNavigator();
    // The bar is the outer window; the pane inside it carries the buttons.
    CQVTPPropSheetPane* pPane = m_sheet.GetOutlookPane();
    ASSERT_NE(nullptr, pBar);
    ASSERT_NE(nullptr, pPane);
    const CRect rectBar = ChildRect(pBar);
    EXPECT_EQ(1, rectBar.left);
    EXPECT_EQ(1, rectBar.top);
    // The navigator is 120 wide and the bar is drawn in by a pixel on each side, so it spans 1 to
    // 119.
    EXPECT_EQ(119, rectBar.right);
    EXPECT_GE(PageRect(0).left, 120);
    ASSERT_EQ(4, pPane->GetCount());
    const TCHAR* captions[] = {_T("General"), _T("Channels"), _T("Display settings"), _T("Users")};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(CString(captions[i]), pPane->GetButton(i)->m_strText) << i;
    // Returns the indices of all checked buttons, not just the first. Comparing with a one-element
    // vector therefore fails both when none is checked and when an old button stays checked.
    auto checked = [&] {
        std::vector<int> v;
        for (int i = 0; i < pPane->GetCount(); i++)
            if (pPane->GetButton(i)->m_nStyle & CQVTPToolbarButton::StyleChecked)
                v.push_back(i);
        return v;
    };
    EXPECT_EQ(std::vector<int>{0}, checked());
    // Moves backwards as well as forwards and ends on page 3, which the refusal check after the
    // loop relies on.
    for (int nPage : {2, 1, 3})
    {
        // Calls the pane's click handler directly, so neither the pointer nor a visible window is
        // needed.
        EXPECT_TRUE(pPane->OnButtonClicked(pPane->GetButton(nPage)));
        PumpMessages();
        EXPECT_EQ(nPage, m_sheet.GetActiveIndex());
        EXPECT_EQ(std::vector<int>{nPage}, checked());
        // IsWindowVisible also looks at the parents, so a page can only report visible when the
        // sheet is; with a hidden sheet this check passes without testing the page.
        EXPECT_TRUE(m_pages[nPage]->IsWindowVisible() || !m_sheet.IsWindowVisible());
    }
    // A page that refuses to be left keeps its button checked.
    m_pages[3]->m_bRefuseLeave = TRUE;
    // Button 0 is asked for while page 3 refuses. Both the active page and the checked button have
    // to remain at 3.
    pPane->OnButtonClicked(pPane->GetButton(0));
    PumpMessages();
    EXPECT_EQ(3, m_sheet.GetActiveIndex());
    EXPECT_EQ(std::vector<int>{3}, checked());
    m_pages[3]->m_bRefuseLeave = FALSE;
}

namespace
{
// A sheet that moves when its navigator's empty background is dragged.
class CDragByClientAreaSheet : public CQVTPPropertySheet
{
public:
    // Set in the constructor, so the switch is on before the window exists and its navigator is
    // created.
    CDragByClientAreaSheet() { m_Impl.m_bDragClientArea = TRUE; }
};
} // namespace

// With the drag-by-client-area switch, a press on the empty background of the navigator (below
// the tree's items, below the outlook bar's buttons, right of the tab window's last tab) drags
// the whole sheet, as its caption would.
TEST_F(PropertySheetTest, DraggingTheNavigatorsEmptyBackgroundMovesTheSheet)
{
    struct Case
    {
        const char* name;
        int look;
    } cases[] = {{"tree", CQVTPPropertySheet::PropSheetLook_Tree},
                 {"outlook bar", CQVTPPropertySheet::PropSheetLook_OutlookBar},
                 {"tab window", CQVTPPropertySheet::PropSheetLook_TabWnd}};
    // Each pass builds its own sheet and pages because the look has to be set before creation; the
    // fixture's sheet is not used.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDragByClientAreaSheet sheet;
        std::vector<std::unique_ptr<CTestPage>> pages;
        for (UINT id : {IDD_PAGE_GENERAL, IDD_PAGE_CHANNELS})
            pages.push_back(std::make_unique<CTestPage>(id));
        sheet.SetLook(c.look, 120);
        for (auto& p : pages)
            sheet.AddPage(p.get());
        ASSERT_TRUE(sheet.Create(NULL, kSheetStyle | WS_VISIBLE));
        // Topmost, so that the real pointer and WindowFromPoint hit this sheet and not another
        // window. The position also fixes the start of the move: from (40, 40) to (80, 70).
        sheet.SetWindowPos(&CWnd::wndTopMost, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        scene::Activate(&sheet);
        // The navigator's window and a point of it under its last item (right of the last tab).
        CWnd* pNavigator = NULL;
        // Client y of the last item's lower edge. Used only by the looks that set pNavigator; the
        // tab window branch works out ptFrom itself and leaves pNavigator NULL.
        int nBelowItems = 0;
        CPoint ptFrom;
        if (c.look == CQVTPPropertySheet::PropSheetLook_TabWnd)
        {
            CQVTPTabWnd* pTabWnd = sheet.GetTabWindow();
            ASSERT_NE(nullptr, pTabWnd);
            CRect rectLast;
            ASSERT_TRUE(pTabWnd->GetTabRect(pTabWnd->GetTabsNum() - 1, rectLast));
            // 20 pixels past the last tab at half its height: still on the strip, but on no tab.
            ptFrom = CPoint(rectLast.right + 20, rectLast.CenterPoint().y);
            // A negative index means no tab lies under the point; otherwise the press would choose
            // a tab.
            ASSERT_LT(pTabWnd->GetTabFromPoint(ptFrom), 0);
            pTabWnd->ClientToScreen(&ptFrom);
            // The point must belong to the tab window itself and not to a child window or
            // something on top of it.
            ASSERT_EQ(pTabWnd->GetSafeHwnd(), ::WindowFromPoint(ptFrom)) << "the strip's empty end";
        }
        else if (c.look == CQVTPPropertySheet::PropSheetLook_Tree)
        {
            CQVTPTreeCtrl* pTree = sheet.GetTreeNavigator();
            ASSERT_NE(nullptr, pTree);
            CRect rectItem;
            // FALSE asks for the whole row rather than the text alone; only its bottom is used.
            // Page 1 is the last one added.
            pTree->GetItemRect(pages[1]->m_hTreeNode, rectItem, FALSE);
            pNavigator = pTree;
            nBelowItems = rectItem.bottom;
        }
        else
        {
            CQVTPPropSheetPane* pPane = sheet.GetOutlookPane();
            ASSERT_NE(nullptr, pPane);
            pNavigator = pPane;
            nBelowItems = pPane->GetButton(pPane->GetCount() - 1)->Rect().bottom;
        }
        // Shared by the tree and the outlook pane, which both have their empty space below the
        // items.
        if (pNavigator != NULL)
        {
            CRect rectNavigator;
            pNavigator->GetClientRect(rectNavigator);
            // More than 20 free pixels keep the middle of the gap at least 10 away from the last
            // item and from the window's edge.
            ASSERT_GT(rectNavigator.bottom - nBelowItems, 20) << "room below the items";
            // Halfway between the last item and the bottom: with items ending at 60 and a client
            // bottom of 200 the press lands at y 130.
            ptFrom = CPoint(rectNavigator.CenterPoint().x, (nBelowItems + rectNavigator.bottom) / 2);
            pNavigator->ClientToScreen(&ptFrom);
        }
        CRect rectBefore;
        sheet.GetWindowRect(rectBefore);

        // Presses at ptFrom and moves by (40, 30); the sheet is expected to move by exactly that
        // offset.
        scene::Input::DragHolding(0, ptFrom, {ptFrom + CSize(40, 30)});
        // Input travels through the message queue, so the new position is waited for instead of
        // read at once.
        EXPECT_TRUE(scene::Input::WaitFor([&] {
            CRect rect;
            sheet.GetWindowRect(rect);
            return rect.TopLeft() == rectBefore.TopLeft() + CSize(40, 30);
        })) << "the sheet moved with the pointer";
        // The press must only drag: page 0, active since creation, is still the active one.
        EXPECT_EQ(0, sheet.GetActiveIndex()) << "no page was chosen";
        scene::Input::Park();
        sheet.DestroyWindow();
        scene::Input::WaitIdle();
    }
}

// The outlook look on the screen, in the plain look and the station's dark one: the bar's
// buttons start at the top of the page area (a single page of the bar has no page button of
// its own to make room for), and a real click on another page's button moves the selected
// look to that button.
TEST_F(PropertySheetTest, OutlookLookShowsTheActiveButtonSelectedFromTheTop)
{
    struct Case
    {
        const char* name;
        CRuntimeClass* pTheme;
    } cases[] = {{"plain", RUNTIME_CLASS(CQVTPVisualManager)}, {"dark", RUNTIME_CLASS(CQVTPVisualManagerVS2012)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CQVTPVisualManagerVS2012::SetStyle(1);
        // The default manager is global, so it is chosen before the sheet is created, and the
        // plain one is put back after the loop for the tests that follow.
        CQVTPVisualManager::SetDefaultManager(c.pTheme);
        CQVTPPropertySheet sheet;
        std::vector<std::unique_ptr<CTestPage>> pages;
        for (UINT id : {IDD_PAGE_GENERAL, IDD_PAGE_CHANNELS, IDD_PAGE_DISPLAY})
            pages.push_back(std::make_unique<CTestPage>(id));
        sheet.SetLook(CQVTPPropertySheet::PropSheetLook_OutlookBar, 120);
        sheet.EnableVisualManagerStyle(TRUE);
        for (auto& p : pages)
            sheet.AddPage(p.get());
        ASSERT_TRUE(sheet.Create(NULL, kSheetStyle | WS_VISIBLE));
        sheet.SetWindowPos(&CWnd::wndTopMost, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        scene::Activate(&sheet);
        scene::Input::WaitIdle();
        CQVTPPropSheetPane* pPane = sheet.GetOutlookPane();
        ASSERT_NE(nullptr, pPane);
        ASSERT_EQ(3, pPane->GetCount());

        // Button rectangles are in the pane's client coordinates; they are converted anew on each
        // call, so a changed layout is followed.
        auto buttonOnScreen = [&](int i) {
            CRect rect = pPane->GetButton(i)->Rect();
            pPane->ClientToScreen(rect);
            return rect;
        };
        // A button as the screen shows it away from its label: its frame's corners and its
        // fill above the label.
        auto fillOf = [&](int i) {
            const CRect rect = buttonOnScreen(i);
            // Five points in a fixed order: the top-left corner, two just inside it, and two at
            // the bottom right. The order matters because differ compares the vectors index by
            // index.
            std::vector<COLORREF> pixels;
            for (CPoint pt : {rect.TopLeft(), CPoint(rect.left + 1, rect.top + 1), CPoint(rect.left + 4, rect.top + 3),
                              CPoint(rect.right - 2, rect.bottom - 2), CPoint(rect.right - 1, rect.bottom - 1)})
                pixels.push_back(scene::ScreenPixel(pt));
            return pixels;
        };
        // TRUE when at one point the red, green and blue differences add up to more than 40.
        // (200,200,200) against (210,215,210) gives 35 and counts as equal; against (215,215,215)
        // it gives 45 and differs. Both vectors must have the same length.
        auto differ = [](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
            for (size_t k = 0; k < a.size(); k++)
                if (std::abs(GetRValue(a[k]) - GetRValue(b[k])) + std::abs(GetGValue(a[k]) - GetGValue(b[k])) +
                        std::abs(GetBValue(a[k]) - GetBValue(b[k])) >
                    40)
                    return TRUE;
            return FALSE;
        };
        // Lists the sampled colours of the three buttons in hexadecimal, so a failed wait tells
        // what was on the screen.
        auto describe = [&] {
            std::ostringstream out;
            for (int i = 0; i < 3; i++)
            {
                out << "button " << i << ":";
                for (COLORREF clr : fillOf(i))
                    out << " " << std::hex << clr;
                out << "\n";
            }
            return out.str();
        };
        // Selected: the active button's fill stands out, the others share one fill.
        auto showsSelected = [&](int nActive) {
            // Picks an unselected button as reference. With button 2 active it is 0: button 1 must
            // match button 0, and both must differ from button 2.
            const int nOther = nActive == 0 ? 1 : 0;
            for (int i = 0; i < 3; i++)
                if (i != nActive && (differ(fillOf(i), fillOf(nOther)) || !differ(fillOf(i), fillOf(nActive))))
                    return FALSE;
            return TRUE;
        };

        // The navigator lies one pixel inside the client's top-left corner; the bar keeps a
        // border of at most two pixels of its own around its buttons.
        CPoint ptClient(0, 0);
        sheet.ClientToScreen(&ptClient);
        // Distance from the client's top edge to the first button. A page button above the buttons
        // would show up here as a larger gap.
        const int nGap = buttonOnScreen(0).top - ptClient.y;
        EXPECT_GE(nGap, 1);
        EXPECT_LE(nGap, 4);

        // Painting follows activation with some delay, so the look is polled; the colours are
        // printed only on failure.
        EXPECT_TRUE(scene::Input::WaitFor([&] { return showsSelected(0); }))
            << describe();
        // Page 0 is active at the start, so each of the two clicks has to change the page.
        for (int nPage : {2, 1})
        {
            SCOPED_TRACE(nPage);
            // A real click at the button's current place on the screen, unlike the direct handler
            // call in the earlier outlook test.
            scene::Input::Click(buttonOnScreen(nPage).CenterPoint());
            EXPECT_TRUE(scene::Input::WaitFor([&] { return sheet.GetActiveIndex() == nPage; }));
            // The pointer leaves the bar: the selection shows without the hover.
            scene::Input::MoveTo(CPoint(ptClient.x + 300, ptClient.y + 250));
            EXPECT_TRUE(scene::Input::WaitFor([&] { return showsSelected(nPage); }))
                << describe();
        }
        scene::Input::Park();
        sheet.DestroyWindow();
        scene::Input::WaitIdle();
    }
    // Undoes the global change made in the loop, whose last pass leaves the dark manager
    // installed.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
}

TEST_F(PropertySheetTest, TransitionCollectsEveryPageOnlyForTheSlidingEffects)
{
    AddPages();
    Create();
    struct Case
    {
        // Effects 1 and 5 expect every page on the way, effects 2 and 3 only the two ends. The
        // order runs from the page left to the page entered, so 3 to 1 gives 3, 2, 1.
        int effect, from, to;
        std::vector<int> pages;
    } cases[] = {
        {1, 0, 3, {0, 1, 2, 3}},
        {2, 0, 3, {0, 3}},
        {5, 3, 1, {3, 2, 1}},
        {3, 3, 1, {3, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.effect);
        // The page being left has to be the active one before the transition is collected.
        m_sheet.SetActivePage(c.from);
        m_sheet.SetPageTransitionEffect(c.effect);
        CArray<CWnd*> pages;
        m_sheet.CollectTransitionPages(c.from, c.to, pages);
        std::vector<int> indices;
        // Turns the windows back into page indices, so that both the choice of pages and their
        // order are compared.
        for (int i = 0; i < pages.GetSize(); i++)
            indices.push_back(m_sheet.GetPageIndex(static_cast<CPropertyPage*>(pages[i])));
        EXPECT_EQ(c.pages, indices);
        // Collecting must not switch pages; the sheet is still where the transition starts.
        EXPECT_EQ(c.from, m_sheet.GetActiveIndex());
    }
}

TEST_F(PropertySheetTest, WizardButtonsEndFivePixelsFromTheRightAndTheBottom)
{
    m_sheet.SetLook(CQVTPPropertySheet::PropSheetLook_Wizard);
    AddPages(2);
    Create();
    // Returns the height of the tallest button, which is compared at the end with the heights
    // measured here.
    const int nTallest = m_sheet.RepositionButtons(FALSE);
    CRect rectClient;
    m_sheet.GetClientRect(rectClient);
    int nRight = 0, nHeight = 0, nCounted = 0;
    for (UINT nId : {(UINT)IDOK, (UINT)ID_WIZBACK, (UINT)ID_WIZNEXT, (UINT)ID_WIZFINISH, (UINT)IDCANCEL})
    {
        CWnd* pButton = m_sheet.GetDlgItem(nId);
        // Not each of these buttons has to exist in a wizard; the count below makes sure enough
        // were found.
        if (pButton == NULL)
            continue;
        nCounted++;
        CRect rect = ChildRect(pButton);
        // Every button ends at the same bottom line. In a client 300 high that is 295.
        EXPECT_EQ(rectClient.bottom - 5, rect.bottom) << nId;
        // Only the rightmost button has to end 5 pixels from the edge, so the maximum is collected
        // and checked after the loop.
        nRight = std::max(nRight, (int)rect.right);
        nHeight = std::max(nHeight, rect.Height());
    }
    // At least three buttons must have been found, so the loop cannot pass on an empty set.
    ASSERT_GT(nCounted, 2);
    EXPECT_EQ(rectClient.right - 5, nRight);
    EXPECT_EQ(nHeight, nTallest);
}

TEST_F(PropertySheetTest, NextHookOtherThanZeroKeepsThePage)
{
    m_sheet.SetLook(CQVTPPropertySheet::PropSheetLook_Wizard);
    // With a page transition switched on, the hook must still be asked before the page changes.
    m_sheet.SetPageTransitionEffect(1);
    AddPages(3);
    Create();
    CWnd* pNext = m_sheet.GetDlgItem(ID_WIZNEXT);
    ASSERT_NE(nullptr, pNext);
    // -1 refuses the step; the click below has to leave page 0 active.
    m_pages[0]->m_lNext = -1;
    // Sends what a click on Next sends to its parent, and returns only when the sheet has handled
    // it.
    m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED), (LPARAM)pNext->GetSafeHwnd());
    EXPECT_EQ(0, m_sheet.GetActiveIndex());
    // The same click with 0 goes through, which shows that the hook's answer alone held the page.
    m_pages[0]->m_lNext = 0;
    m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED), (LPARAM)pNext->GetSafeHwnd());
    EXPECT_EQ(1, m_sheet.GetActiveIndex());
}

TEST(PropertySheetAero, CaptionAreaFollowsTheBackButtonSize)
{
    // These globals are shared by the whole test program, so they are saved here and written back
    // after the loop.
    const BOOL bOldScaling = qvtpGlobalData.IsImageScalingOn;
    const double dOldScale = qvtpGlobalData.ImageScale;
    const int nOldBits = qvtpGlobalData.BitsPerPixel;
    // Size and caption belong together: 25 gives 37 and 32 gives 48, one and a half times the size
    // with the fraction dropped. In the third case scaling is on, but at 8 bits per pixel the
    // unscaled size 25 is expected.
    struct Case
    {
        BOOL scaling;
        double scale;
        int bits;
        int size, caption;
    } cases[] = {{FALSE, 1.0, 32, 25, 37}, {TRUE, 1.25, 32, 32, 48}, {TRUE, 1.25, 8, 25, 37}};
    for (const Case& c : cases)
    {
        qvtpGlobalData.IsImageScalingOn = c.scaling;
        qvtpGlobalData.ImageScale = c.scale;
        qvtpGlobalData.BitsPerPixel = c.bits;
        // Created after the globals are set, so the look is chosen under them. No window is made:
        // sizes, images and the wizard flag are available from SetLook alone.
        CQVTPPropertySheet sheet;
        sheet.SetLook(CQVTPPropertySheet::PropSheetLook_AeroWizard);
        EXPECT_EQ(CSize(c.size, c.size), sheet.GetBackButtonImageSize());
        EXPECT_EQ(c.caption, sheet.GetCaptionAreaHeight());
        // Four states: disabled, normal, hot, pressed.
        EXPECT_EQ(4, sheet.GetBackButtonImages().GetCount());
        EXPECT_TRUE(sheet.m_psh.dwFlags & PSH_WIZARD);
    }
    qvtpGlobalData.IsImageScalingOn = bOldScaling;
    qvtpGlobalData.ImageScale = dOldScale;
    qvtpGlobalData.BitsPerPixel = nOldBits;
}

TEST_F(PropertySheetTest, AeroWizardPagesStayBelowTheCaptionAreaAndTheFooterLineIsDrawn)
{
    m_sheet.SetLook(CQVTPPropertySheet::PropSheetLook_AeroWizard);
    AddPages(2);
    Create();
    const int nCaption = m_sheet.GetCaptionAreaHeight();
    ASSERT_GT(nCaption, 0);
    // Taken on the first placement, as the reference for the position after the page has been left
    // and entered again.
    const CRect rectFirst = PageRect(0);
    // Two round trips, because an offset added on each activation would build up and show in the
    // comparison.
    m_sheet.SetActivePage(1);
    m_sheet.SetActivePage(0);
    m_sheet.SetActivePage(1);
    m_sheet.SetActivePage(0);
    // Placed, not moved: activated again, the page is where it was.
    EXPECT_EQ(rectFirst, PageRect(0));
    EXPECT_EQ(rectFirst.top, PageRect(1).top);

    // The back button sits in the caption area.
    CRect rectBack = ChildRect(m_sheet.GetDlgItem(ID_WIZBACK));
    const CSize sizeBack = m_sheet.GetBackButtonImageSize();
    // A quarter of the image's width from the left and centred in the caption height. For size 25
    // and caption 37 this is (6, 6) to (31, 31).
    EXPECT_EQ(CRect(CPoint(sizeBack.cx / 4, (nCaption - sizeBack.cy) / 2), sizeBack), rectBack);
    EXPECT_TRUE(m_sheet.GetDlgItem(ID_WIZBACK)->IsWindowVisible());
    EXPECT_TRUE(m_sheet.GetDlgItem(ID_WIZBACK)->IsWindowEnabled());
    {
        // The back button paints the normal image of its strip: the ring's blue.
        CWnd* pBack = m_sheet.GetDlgItem(ID_WIZBACK);
        CClientDC dcBack(pBack);
        pBack->SendMessage(WM_PAINT);
        // RDW_UPDATENOW paints before the call returns, so the pixel read next is already drawn.
        pBack->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        // Sampled at half the width and about three quarters of the height: (12, 18) for an image
        // of 25.
        const COLORREF clr = dcBack.GetPixel(sizeBack.cx / 2, sizeBack.cy / 2 + sizeBack.cy / 4);
        EXPECT_EQ(RGB(50, 100, 190), clr);
    }

    // Footer: shadow then highlight line; white above it without the themed look.
    CRect rectClient;
    m_sheet.GetClientRect(rectClient);
    CClientDC screen(&m_sheet);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and would yield
    // one without colours.
    bmp.CreateCompatibleBitmap(&screen, rectClient.Width(), rectClient.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    // An unlikely colour, so a pixel the sheet leaves untouched cannot pass for a drawn one.
    dc.FillSolidRect(rectClient, RGB(1, 2, 3));
    // Passing the memory DC makes the sheet draw its background into the bitmap, where other
    // windows cannot cover it.
    m_sheet.SendMessage(WM_ERASEBKGND, (WPARAM)dc.GetSafeHdc());
    const CRect rectPage = PageRect(0);
    // The line lies as far below the page as the page lies below the caption area. With caption 37
    // and a page from 47 to 247, y is 257, 10 below the page.
    const int y = rectPage.top + rectPage.bottom - nCaption;
    // Both lines must fit in the client, or the pixel reads would fall outside the bitmap.
    ASSERT_LT(y + 1, rectClient.bottom);
    EXPECT_EQ(qvtpGlobalData.ColorBtnShadow, dc.GetPixel(rectClient.CenterPoint().x, y));
    EXPECT_EQ(qvtpGlobalData.ColorBtnHilite, dc.GetPixel(rectClient.CenterPoint().x, y + 1));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(rectClient.CenterPoint().x, y - 3));
    // The bitmap is destroyed before the DC and cannot be deleted while selected, so it is taken
    // out first.
    dc.SelectObject(pOld);
}

TEST_F(PropertySheetTest, ChildSheetPlacesPagesRightOfItsNavigatorWithoutPads)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 600, 400), NULL, 0));
    m_sheet.SetLook(CQVTPPropertySheet::PropSheetLook_List, 120);
    AddPages(3);
    Create(&parent, WS_CHILD | WS_VISIBLE);
    m_sheet.SetActivePage(2);
    CRect rectClient;
    m_sheet.GetClientRect(rectClient);
    const CRect rectPage = PageRect(2);
    // The page begins exactly at the navigator's width and fills the rest of the client to the
    // right, top and bottom.
    EXPECT_EQ(120, rectPage.left);
    EXPECT_EQ(rectClient.right, rectPage.right);
    EXPECT_EQ(0, rectPage.top);
    EXPECT_EQ(rectClient.bottom, rectPage.bottom);
    // The list keeps to the client: no pads.
    const CRect rectList = ChildRect(m_sheet.GetListNavigator());
    EXPECT_EQ(1, rectList.left);
    EXPECT_EQ(1, rectList.top);
    EXPECT_EQ(119, rectList.right);
    EXPECT_EQ(rectClient.bottom - 1, rectList.bottom);
    // The parent is a local and ends with this test, so the sheet is destroyed here, ahead of it;
    // TearDown then finds no window.
    m_sheet.DestroyWindow();
    parent.DestroyWindow();
}
}

namespace
{
TEST_F(PropertySheetTest, TabWindowLooksChooseTheirPagesAndKeepARefusedOne)
{
    struct Case
    {
        int look;
        BOOL themed;
        // Whether the look gets the library's tab window. The plain tabs look gets one only when
        // the visual manager style is on.
        BOOL tabWindow;
    } cases[] = {{CQVTPPropertySheet::PropSheetLook_TabWnd, FALSE, TRUE},
                 {CQVTPPropertySheet::PropSheetLook_OneNoteTabs, FALSE, TRUE},
                 {CQVTPPropertySheet::PropSheetLook_Tabs, TRUE, TRUE},
                 {CQVTPPropertySheet::PropSheetLook_Tabs, FALSE, FALSE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.look);
        CQVTPPropertySheet sheet;
        std::vector<std::unique_ptr<CTestPage>> pages;
        for (UINT id : {IDD_PAGE_GENERAL, IDD_PAGE_CHANNELS, IDD_PAGE_DISPLAY})
            pages.push_back(std::make_unique<CTestPage>(id));
        sheet.SetLook(c.look);
        // Must come before Create, where it decides between the tab window and the native tab
        // control.
        if (c.themed)
            sheet.EnableVisualManagerStyle(TRUE);
        for (auto& p : pages)
            sheet.AddPage(p.get());
        ASSERT_TRUE(sheet.Create(NULL, kSheetStyle));
        PumpMessages();
        CQVTPTabWnd* pTabWnd = sheet.GetTabWindow();
        EXPECT_EQ(c.tabWindow, pTabWnd != NULL);
        if (pTabWnd == NULL)
        {
            // Without a tab window the native tab control stays in use and visible, and the
            // remaining checks do not apply.
            EXPECT_TRUE(sheet.GetTabControl()->IsWindowVisible());
            sheet.DestroyWindow();
            continue;
        }
        // With a tab window the native control still exists but is hidden, so the tabs do not
        // appear twice.
        EXPECT_FALSE(sheet.GetTabControl()->IsWindowVisible());
        ASSERT_EQ(3, pTabWnd->GetTabsNum());
        // Choosing a tab has to activate the page, and reports success.
        EXPECT_TRUE(pTabWnd->SetActiveTab(2));
        EXPECT_EQ(2, sheet.GetActiveIndex());
        // The page fills the tab window's page area.
        CRect rectArea = pTabWnd->m_rectWndArea;
        // The area is in the tab window's client coordinates; it is mapped to the sheet's so that
        // it can be compared with the page.
        pTabWnd->MapWindowPoints(&sheet, rectArea);
        CRect rectPage;
        pages[2]->GetWindowRect(rectPage);
        sheet.ScreenToClient(rectPage);
        EXPECT_EQ(rectArea, rectPage);
        // Activation from the sheet moves the tab along; a refusing page keeps its tab.
        sheet.SetActivePage(1);
        EXPECT_EQ(1, pTabWnd->GetActiveTab());
        pages[1]->m_bRefuseLeave = TRUE;
        // The refusal reaches the caller as FALSE, and neither page nor tab moves.
        EXPECT_FALSE(pTabWnd->SetActiveTab(0));
        EXPECT_EQ(1, sheet.GetActiveIndex());
        EXPECT_EQ(1, pTabWnd->GetActiveTab());
        pages[1]->m_bRefuseLeave = FALSE;
        sheet.DestroyWindow();
        PumpMessages();
    }
}
}

namespace
{
// A theme that asks every tab strip for 7 more pixels.
class CTallTabsTheme : public CQVTPVisualManager
{
public:
    // Answers 7 whichever strip asks, so a look that does not grow must be one that leaves this
    // value out of its layout.
    int GetTabExtraHeight(const CQVTPBaseTabWnd*) override { return 7; }
    // Installs p as the current theme and returns the one before it, so the caller can put that
    // back. The pointer is stored without taking ownership: p has to live until it is swapped out.
    static CQVTPVisualManager* Swap(CQVTPVisualManager* p)
    {
        CQVTPVisualManager* pOld = qvtpVisualManager;
        qvtpVisualManager = p;
        return pOld;
    }
};

// Window heights of the sheet and its tab window for a look.
std::pair<int, int> SheetAndTabHeights(int nLook)
{
    CQVTPPropertySheet sheet;
    CTestPage page1(IDD_PAGE_GENERAL), page2(IDD_PAGE_CHANNELS);
    sheet.SetLook(nLook);
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    // {-1, -1} stands for a sheet that could not be created or has no tab window; the checks for
    // heights above 0 catch it.
    if (!sheet.Create(NULL, kSheetStyle) || sheet.GetTabWindow() == NULL)
        return {-1, -1};
    PumpMessages();
    CRect rectSheet, rectTab;
    sheet.GetWindowRect(rectSheet);
    sheet.GetTabWindow()->GetWindowRect(rectTab);
    sheet.DestroyWindow();
    PumpMessages();
    return {rectSheet.Height(), rectTab.Height()};
}

TEST(PropertySheetTabWindow, OnlyTheStyle8StripGrowsTheSheetByTheThemesExtraHeight)
{
    // Both looks are measured under the current theme first, as the base for the comparison.
    const auto plain8 = SheetAndTabHeights(CQVTPPropertySheet::PropSheetLook_TabWnd);
    const auto plain4 = SheetAndTabHeights(CQVTPPropertySheet::PropSheetLook_OneNoteTabs);
    CTallTabsTheme theme;
    CQVTPVisualManager* pOld = CTallTabsTheme::Swap(&theme);
    const auto tall8 = SheetAndTabHeights(CQVTPPropertySheet::PropSheetLook_TabWnd);
    const auto tall4 = SheetAndTabHeights(CQVTPPropertySheet::PropSheetLook_OneNoteTabs);
    // Put back before the first assertion: a failing ASSERT returns at once and would leave the
    // global pointing at a local object that is gone.
    CTallTabsTheme::Swap(pOld);
    ASSERT_GT(plain8.first, 0);
    ASSERT_GT(plain4.first, 0);
    // Strip and sheet both grow by 7, so the extra height is added to the window and not taken
    // from the page.
    EXPECT_EQ(plain8.first + 7, tall8.first);
    EXPECT_EQ(plain8.second + 7, tall8.second);
    // The OneNote look keeps its sizes although the theme offers the same 7 pixels.
    EXPECT_EQ(plain4.first, tall4.first);
    EXPECT_EQ(plain4.second, tall4.second);
}

// A child sheet with the tab row and no navigator keeps every page inside the tab control's
// display area: nothing to its left to make room for.
TEST(PropertySheetCtrl, EveryPageLiesInsideTheTabControlsDisplayArea)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 600, 400), NULL, 0));
    CTestPage page1(IDD_PAGE_GENERAL), page2(IDD_PAGE_CHANNELS);
    // On the heap because the control deletes itself with its window. After DestroyWindow the
    // pointer must not be used.
    CQVTPPropertySheetCtrl* pSheet = new CQVTPPropertySheetCtrl;
    pSheet->AddPage(&page1);
    pSheet->AddPage(&page2);
    ASSERT_TRUE(pSheet->Create(&parent, WS_CHILD | WS_VISIBLE));
    PumpMessages();
    EXPECT_EQ(0, pSheet->GetNavigatorWidth());
    // Enters page 1, goes back to page 0 and enters page 1 again, so both a first and a repeated
    // placement are checked.
    for (int nPage : {1, 0, 1})
    {
        pSheet->SetActivePage(nPage);
        PumpMessages();
        CRect rectArea;
        pSheet->GetTabControl()->GetWindowRect(rectArea);
        // FALSE turns the tab control's window rectangle into its display area, without the tab
        // row. Both rectangles stay in screen coordinates.
        pSheet->GetTabControl()->AdjustRect(FALSE, rectArea);
        CRect rectPage;
        pSheet->GetPage(nPage)->GetWindowRect(rectPage);
        CRect rectBoth;
        rectBoth.IntersectRect(rectArea, rectPage);
        // The intersection equals the page only if the page lies completely inside the area.
        EXPECT_EQ(rectPage, rectBoth) << "page " << nPage + 1;
        // Being inside is not enough: a left offset of more than 2 pixels would mean room was kept
        // for a navigator that is not there.
        EXPECT_LE(rectPage.left - rectArea.left, 2) << "page " << nPage + 1;
    }
    pSheet->DestroyWindow();
    parent.DestroyWindow();
}

TEST(PropertySheetCtrl, FillsItsWindowAndFollowsItsSize)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 600, 400), NULL, 0));
    CTestPage page1(IDD_PAGE_GENERAL), page2(IDD_PAGE_CHANNELS);
    CQVTPPropertySheetCtrl* pSheet = new CQVTPPropertySheetCtrl;
    pSheet->AddPage(&page1);
    pSheet->AddPage(&page2);
    ASSERT_TRUE(pSheet->Create(&parent, WS_CHILD | WS_VISIBLE));
    PumpMessages();
    // Lets the Tab key reach the controls on the pages, which are nested inside this child window.
    EXPECT_TRUE(pSheet->GetExStyle() & WS_EX_CONTROLPARENT);

    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE), cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    // Two sizes in a row show that the layout follows each change. WM_SIZE is handled within
    // SetWindowPos, so no pumping is needed.
    for (CSize size : {CSize(300, 200), CSize(420, 260)})
    {
        pSheet->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        CRect rectClient;
        pSheet->GetClientRect(rectClient);
        CRect rectTab;
        pSheet->GetTabControl()->GetWindowRect(rectTab);
        pSheet->ScreenToClient(rectTab);
        // The tab control covers the whole client from its top-left corner.
        EXPECT_EQ(CRect(CPoint(0, 0), rectClient.Size()), rectTab);
        CRect rectPage;
        page1.GetWindowRect(rectPage);
        pSheet->ScreenToClient(rectPage);
        // Three edge widths are left free across: with an edge of 2, a client 300 wide gives a
        // page of 294.
        EXPECT_EQ(rectClient.Width() - 3 * cxEdge, rectPage.Width());
        // The page's top already accounts for the tab row, so one edge remains at the bottom. With
        // height 200, top 22 and edge 2 the page is 176 high.
        EXPECT_EQ(rectClient.Height() - rectPage.top - cyEdge, rectPage.Height());
    }
    // Modeless and auto-deleting: destroying the window deletes the object.
    pSheet->DestroyWindow();
    parent.DestroyWindow();
}
}

namespace
{
// The flat looks' back button strips, in the order the button reads them: 0 disabled (grey
// arrow), 1 normal (accent arrow, no backdrop), 2 hot (accent arrow on a light backdrop),
// 3 pressed (white arrow on a dark backdrop). The arrow points left: its head is taller
// than its stem.
TEST(PropertySheetBackButton, FlatStripsShowALeftArrowInTheButtonsStateOrder)
{
    // Black is the fill under the images. It shows through transparent places and so marks a state
    // without a backdrop.
    const COLORREF kBack = RGB(0, 0, 0), kAccent = RGB(0, 122, 204), kWhite = RGB(255, 255, 255);
    // One strip for each back button size, 25 and 32, with four square images in each.
    struct
    {
        UINT nId;
        int nSize;
    } strips[] = {{17284, 25}, {17286, 32}};
    CWindowDC dcScreen(NULL);
    for (const auto& strip : strips)
    {
        const int n = strip.nSize;
        CQVTPToolBarImages images;
        images.SetImageSize(CSize(n, n));
        // The transparent colour is set before loading; pixels of that colour let the black fill
        // show.
        images.SetTransparentColor(RGB(255, 0, 255));
        ASSERT_TRUE(images.Load(strip.nId)) << strip.nId;
        ASSERT_EQ(4, images.GetCount()) << strip.nId;
        CDC mem;
        mem.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        // Wide enough for the four states side by side, so state i starts at x = i * n.
        bmp.CreateCompatibleBitmap(&dcScreen, 4 * n, n);
        CBitmap* pOld = mem.SelectObject(&bmp);
        mem.FillSolidRect(0, 0, 4 * n, n, kBack);
        CQVTPImagesDrawState ds;
        images.BeginDrawSequence(ds);
        for (int i = 0; i < 4; i++)
            images.Draw(&mem, i * n, 0, i);
        images.EndDrawSequence(ds);

        // Integer arithmetic scales the sample points with the image: for 25 mid is 12, x0 6 and
        // head 6; for 32 they are 16, 8 and 8.
        const int mid = n / 2, x0 = n * 27 / 100, head = n / 4;
        // For size 25 these are (15, 12) on the stem, (12, 7) on the upper part of the head, and
        // (12, 5) just above the arrow, where only the backdrop shows.
        const CPoint stem(n * 6 / 10, mid), headEdge(x0 + head, mid - head + 1), inside(n / 2, mid - head - 1);
        const COLORREF glyph[] = {mem.GetPixel(stem), mem.GetPixel(n + stem.x, mid), mem.GetPixel(2 * n + stem.x, mid),
                                  mem.GetPixel(3 * n + stem.x, mid)};
        // Grey means equal red, green and blue. Black would meet that too, so the fill colour is
        // ruled out separately.
        EXPECT_TRUE(GetRValue(glyph[0]) == GetGValue(glyph[0]) && GetGValue(glyph[0]) == GetBValue(glyph[0]) &&
                    glyph[0] != kBack)
            << "disabled: a grey arrow, strip " << strip.nId;
        EXPECT_EQ(kAccent, glyph[1]) << strip.nId;
        EXPECT_EQ(kAccent, glyph[2]) << strip.nId;
        EXPECT_EQ(kWhite, glyph[3]) << strip.nId;
        // Disabled and normal have no backdrop and show the black fill; hot and pressed have their
        // own colours.
        const COLORREF backdrop[] = {kBack, kBack, RGB(201, 222, 245), RGB(0, 84, 153)};
        for (int i = 0; i < 4; i++)
        {
            // The head has the stem's colour at a height the stem does not reach, which proves the
            // arrowhead is at the left.
            EXPECT_EQ(glyph[i], mem.GetPixel(i * n + headEdge.x, headEdge.y)) << "head, state " << i;
            EXPECT_EQ(backdrop[i], mem.GetPixel(i * n + inside.x, inside.y)) << "above the stem, state " << i;
        }
        // Deselected at the end of each pass, so the bitmap can be deleted before its DC.
        mem.SelectObject(pOld);
    }
}
} // namespace
