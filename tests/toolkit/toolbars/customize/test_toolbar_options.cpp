// The toolbar's options button: its pop-up of hidden buttons and customize commands, a hidden
// button chosen there, and the frame's Add or Remove Buttons list of a bar.
#include "QVTPDockBar.h"
#include "QVTPGlobalData.h"
#include "QVTPFrameWnd.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// Rectangles print as their edges in failures.
void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace
{
const UINT kA = 100, kB = 101, kX = 102, kCustomize = 500;
const UINT kSep = 0;

// One row of a pop-up: its command and text (separators as id 0 and "-").
struct Row
{
    UINT nID;
    CString strText;
    bool operator==(const Row& o) const { return nID == o.nID && strText == o.strText; }
};
void PrintTo(const Row& r, std::ostream* os)
{
    *os << "{" << (int)r.nID << ", \"" << CStringA(r.strText).GetString() << "\"}";
}

std::vector<Row> Rows(const CObList& lstButtons)
{
    std::vector<Row> rows;
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarButton* p = static_cast<const CQVTPToolbarButton*>(lstButtons.GetNext(pos));
        const bool bSep = (p->m_nStyle & CQVTPToolbarButton::StyleSeparator) != 0;
        rows.push_back({bSep ? 0u : p->m_nID, bSep ? CString(_T("-")) : p->m_strText});
    }
    return rows;
}

std::vector<Row> Rows(CQVTPPopupMenu* pPopup)
{
    CObList lst;
    for (int i = 0; i < pPopup->GetMenuItemCount(); i++)
        lst.AddTail(pPopup->GetMenuBar()->GetButton(i));
    return Rows(lst);
}

class OptionsFrame : public CQVTPFrameWnd
{
};

// Original items A, X, B; the bar shows A, separator, B.
void GiveDefaultsAXB(CQVTPToolBar& bar)
{
    CObList lstOriginal;
    lstOriginal.AddTail(new CQVTPToolbarButton(kA, -1, _T("Alpha")));
    lstOriginal.AddTail(new CQVTPToolbarButton(kX, -1, _T("Extra")));
    lstOriginal.AddTail(new CQVTPToolbarButton(kB, -1, _T("Beta")));
    bar.ReplaceOriginalItems(lstOriginal);
}

// Opens the chain as the user does: options pop-up, Add or Remove Buttons, the bar; the
// bar's list, or null when a step fails.
CQVTPPopupMenu* OpenAddRemoveList(CCustomizeButton* pChevron, CQVTPToolBar* pBar)
{
    if (!pChevron->OpenPopupMenu(pBar) || pChevron->GetPopupMenu() == NULL)
        return NULL;
    CQVTPPopupMenu* pTop = pChevron->GetPopupMenu();
    CQVTPToolbarMenuButton* pAddRemove = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pTop->GetMenuBar()->GetButton(0));
    if (pAddRemove == NULL || !pAddRemove->OpenPopupMenu(pTop->GetMenuBar()) || pAddRemove->GetPopupMenu() == NULL)
        return NULL;
    CQVTPPopupMenu* pBars = pAddRemove->GetPopupMenu();
    CQVTPToolbarMenuButton* pBarItem = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pBars->GetMenuBar()->GetButton(0));
    if (pBarItem == NULL || !pBarItem->OpenPopupMenu(pBars->GetMenuBar()))
        return NULL;
    return pBarItem->GetPopupMenu();
}

// The list of the bar A, separator, B with defaults A, X, B: A and B checked in bar order, X
// unchecked at its default place 1, a separator and the reset item.
void ExpectListOfAXB(CQVTPPopupMenu* pList)
{
    struct Item
    {
        UINT nID;
        CString strText;
        int iIndex;
        BOOL bOnToolbar;
        BOOL bChecked;
    };
    const Item expected[] = {
        {kA, _T("Alpha"), 0, TRUE, TRUE},
        {kX, _T("Extra"), 1, FALSE, FALSE},
        {kB, _T("Beta"), 2, TRUE, TRUE},
        {0, _T("-"), -1, FALSE, FALSE},
        {(UINT)-20, _T("&Reset Toolbar"), CQVTPCustomizeMenuButton::ResetItem, TRUE, FALSE},
    };
    ASSERT_EQ(pList->GetMenuItemCount(), 5);
    for (int i = 0; i < 5; i++)
    {
        const Item& e = expected[i];
        CQVTPToolbarButton* pButton = pList->GetMenuBar()->GetButton(i);
        if (e.nID == 0)
        {
            EXPECT_NE(pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator, 0u) << i;
            continue;
        }
        CQVTPCustomizeMenuButton* pItem = DYNAMIC_DOWNCAST(CQVTPCustomizeMenuButton, pButton);
        ASSERT_NE(pItem, nullptr) << i;
        EXPECT_EQ(pItem->m_nID, e.nID) << i;
        EXPECT_EQ(pItem->m_strText, e.strText) << i;
        EXPECT_EQ(pItem->m_iCustomizeItemIndex, e.iIndex) << i;
        EXPECT_EQ(pItem->m_bOnToolbar, e.bOnToolbar) << i;
        EXPECT_EQ(pItem->m_bIsChecked, e.bChecked) << i;
    }
    EXPECT_EQ(pList->m_iMenuKind, 0);
}

// A hidden toolkit frame of 600 x 300 around each test, with fresh toolbar statics.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        frame = new OptionsFrame;
        ASSERT_TRUE(frame->Create(NULL, _T("Options"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300)));
    }
    void TearDown() override
    {
        frame->DestroyWindow();
        CQVTPToolBar::Statics().Reset();
    }
    OptionsFrame* frame = NULL;
};

class ToolbarOptions : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        bar.reset(new CQVTPToolBar);
        ASSERT_TRUE(bar->CreateToolBar(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, kBarId));
        bar->SetWindowText(_T("Standard"));
        const UINT ids[] = {kA, kSep, kB};
        ASSERT_TRUE(bar->SetButtons(ids, 3, TRUE));
        bar->SetButtonText(0, _T("Alpha"));
        bar->SetButtonText(2, _T("Beta"));
    }
    void TearDown() override
    {
        bar.reset();
        FrameTest::TearDown();
    }
    CCustomizeButton* Chevron(BOOL bQuickCustomize)
    {
        bar->EnableCustomizeButton(TRUE, kCustomize, _T("&Customize..."), bQuickCustomize);
        return DYNAMIC_DOWNCAST(CCustomizeButton, bar->m_pCustomizeBtn);
    }
    // The chevron's hidden list made of the bar's own buttons at these indexes.
    void Hide(CCustomizeButton* pChevron, std::vector<int> indexes)
    {
        pChevron->GetInvisibleButtons().RemoveAll();
        for (int i : indexes)
            pChevron->GetInvisibleButtons().AddTail(bar->GetButton(i));
    }

    static const UINT kBarId = 0xE900;
    std::unique_ptr<CQVTPToolBar> bar;
};

TEST_F(ToolbarOptions, PopupListsHiddenButtonsWithoutEdgeSeparatorsThenTheCustomizeItem)
{
    // Bar: A, separator, B, then a second separator and A appended for the edge cases.
    const UINT ids[] = {kA, kSep, kB, kSep};
    ASSERT_TRUE(bar->SetButtons(ids, 4, TRUE));
    bar->SetButtonText(0, _T("Alpha"));
    bar->SetButtonText(2, _T("Beta"));
    CCustomizeButton* pChevron = Chevron(FALSE);
    ASSERT_NE(pChevron, nullptr);

    struct Case
    {
        std::vector<int> hidden;
        std::vector<Row> rows;
    } cases[] = {
        // Nothing hidden: the customize item alone.
        {{}, {{kCustomize, _T("&Customize...")}}},
        // A separator that opens or closes the hidden list is left out.
        {{1, 2, 3}, {{kB, _T("Beta")}, {0, _T("-")}, {kCustomize, _T("&Customize...")}}},
        {{0, 1, 2}, {{kA, _T("Alpha")}, {0, _T("-")}, {kB, _T("Beta")}, {0, _T("-")},
                     {kCustomize, _T("&Customize...")}}},
    };
    for (const Case& c : cases)
    {
        Hide(pChevron, c.hidden);
        CQVTPPopupMenu* pPopup = pChevron->CreatePopupMenu();
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(Rows(pPopup), c.rows) << c.hidden.size() << " hidden";
        for (int i = 0; i < pPopup->GetMenuItemCount(); i++)
        {
            if (pPopup->GetMenuBar()->GetButton(i)->m_nID == kA)
            {
                EXPECT_TRUE(pPopup->GetMenuBar()->GetButton(i)->m_bText); // shown as text
            }
        }
        delete pPopup;
    }

    // No pop-up while the bars are customized.
    CQVTPToolBar::Statics().CustomizeMode = TRUE;
    EXPECT_EQ(pChevron->CreatePopupMenu(), nullptr);
    CQVTPToolBar::Statics().CustomizeMode = FALSE;
}

TEST_F(ToolbarOptions, AddOrRemoveItemNamesEachBarOfTheRowByItsControlId)
{
    CCustomizeButton* pChevron = Chevron(TRUE);
    ASSERT_NE(pChevron, nullptr);
    Hide(pChevron, {2});
    CQVTPPopupMenu* pPopup = pChevron->CreatePopupMenu();
    ASSERT_NE(pPopup, nullptr);
    const std::vector<Row> top = {{kB, _T("Beta")}, {0, _T("-")}, {0, _T("&Add or Remove Buttons")}};
    EXPECT_EQ(Rows(pPopup), top);
    EXPECT_EQ(pPopup->m_iMenuKind, 1);
    EXPECT_EQ(CQVTPCustomizeMenuButton::CurrentToolbar, bar.get());

    // The sub-menu: the bar by its window text, holding the placeholder 1 "59648"
    // (0xE900), then the customize item.
    CQVTPToolbarMenuButton* pAddRemove = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pPopup->GetMenuBar()->GetButton(2));
    ASSERT_NE(pAddRemove, nullptr);
    const std::vector<Row> sub = {{(UINT)-1, _T("Standard")}, {kCustomize, _T("&Customize...")}};
    std::vector<Row> subRows = Rows(pAddRemove->m_listCommands);
    ASSERT_EQ(subRows.size(), 2u);
    EXPECT_EQ(subRows[0].strText, _T("Standard"));
    EXPECT_EQ(subRows[1], sub[1]);
    CQVTPToolbarMenuButton* pBarItem =
        DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pAddRemove->m_listCommands.GetHead());
    ASSERT_NE(pBarItem, nullptr);
    const std::vector<Row> placeholder = {{1, _T("59648")}};
    EXPECT_EQ(Rows(pBarItem->m_listCommands), placeholder);
    delete pPopup;
}

TEST_F(ToolbarOptions, HiddenButtonChosenOnThePopupPostsItsCommandToTheOwner)
{
    CCustomizeButton* pChevron = Chevron(FALSE);
    ASSERT_NE(pChevron, nullptr);
    // Hidden: separator, A... the leading separator is not on the pop-up, so row 1 is B.
    Hide(pChevron, {1, 2});
    CQVTPPopupMenu* pPopup = pChevron->CreatePopupMenu();
    ASSERT_NE(pPopup, nullptr);
    CQVTPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    ASSERT_EQ(pMenuBar->GetButton(0)->m_nID, kB);

    MSG msg;
    while (::PeekMessage(&msg, frame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
    {
    }
    EXPECT_TRUE(pChevron->OnClickHiddenItem(pMenuBar, pMenuBar->GetButton(0)));
    ASSERT_TRUE(::PeekMessage(&msg, frame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), kB);

    // The customize item (row 2) is no hidden button: not handled, nothing posted.
    EXPECT_FALSE(pChevron->OnClickHiddenItem(pMenuBar, pMenuBar->GetButton(2)));
    EXPECT_FALSE(::PeekMessage(&msg, frame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    delete pPopup;
}

TEST_F(ToolbarOptions, AddOrRemoveListShowsBarButtonsCheckedAndMissingDefaultsUnchecked)
{
    GiveDefaultsAXB(*bar);
    CCustomizeButton* pChevron = Chevron(TRUE);
    ASSERT_NE(pChevron, nullptr);
    Hide(pChevron, {});

    CQVTPPopupMenu* pList = OpenAddRemoveList(pChevron, bar.get());
    ASSERT_NE(pList, nullptr);
    ExpectListOfAXB(pList);

    // Checking X puts it back at its default place 1: A, X, separator, B.
    CQVTPCustomizeMenuButton* pX = DYNAMIC_DOWNCAST(CQVTPCustomizeMenuButton, pList->GetMenuBar()->GetButton(1));
    EXPECT_TRUE(pX->OnAfterDropDown(pList->GetMenuBar()));
    EXPECT_EQ(bar->GetButton(1)->m_nID, kX);
    EXPECT_EQ(bar->GetButton(3)->m_nID, kB);
    EXPECT_TRUE(pX->m_bIsChecked);
    // B's item moved up with the bar: it now names index 3.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CQVTPCustomizeMenuButton, pList->GetMenuBar()->GetButton(2))->m_iCustomizeItemIndex, 3);

    pChevron->OnCancelMode();
    if (CQVTPPopupMenu* pStill = pChevron->GetPopupMenu())
        pStill->DestroyWindow();
}

TEST_F(ToolbarOptions, CheckItemOutsideTheDefaultListIsIgnored)
{
    // The list of defaults has one entry; an item naming index 5 comes from a stale menu.
    CObList lstOriginal;
    lstOriginal.AddTail(new CQVTPToolbarButton(kA, -1, _T("Alpha")));
    bar->ReplaceOriginalItems(lstOriginal);
    CQVTPCustomizeMenuButton::CurrentToolbar = bar.get();
    CQVTPCustomizeMenuButton item(kX, NULL, -1, _T("Extra"));
    item.SetCustomizeItem(5, FALSE);
    EXPECT_TRUE(item.OnAfterDropDown(NULL)); // stays open, no exception
    EXPECT_EQ(bar->GetCount(), 3);
    EXPECT_EQ(bar->GetButton(2)->m_nID, kB);
    EXPECT_FALSE(item.m_bIsChecked);
}

// ---- the in-place frames of an OLE session -------------------------------------------------

// A server's bars in an in-place frame get the same list as in the SDI frame: the frame's hook
// adds the missing default X. The in-place frame is a child of the container's window, so its
// pop-ups reach it only as the active in-place frame of the session.
TEST(InPlaceFrames, AddOrRemoveListHasTheMissingDefaultButtons)
{
    CQVTPToolBar::Statics().Reset();
    CRuntimeClass* frames[] = {RUNTIME_CLASS(CQVTPOleIPFrameWnd), RUNTIME_CLASS(CQVTPOleDocIPFrameWnd)};
    for (CRuntimeClass* pClass : frames)
    {
        SCOPED_TRACE(pClass->m_lpszClassName);
        // Without an owner, as a window of another process.
        const HWND hContainer = ::CreateWindowEx(0, _T("STATIC"), _T("Container"), WS_POPUP, 0, 0, 600, 300, NULL,
                                                 NULL, NULL, NULL);
        ASSERT_NE(hContainer, (HWND)NULL);
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(pClass->CreateObject());
        ASSERT_TRUE(pFrame->Create(NULL, _T("In place"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300),
                                   CWnd::FromHandle(hContainer)));
        // The session activates the frame: it becomes the active in-place frame.
        pFrame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
        ASSERT_EQ(g_pQVTPActiveInPlaceFrame, pFrame);
        {
            CQVTPToolBar bar;
            ASSERT_TRUE(bar.CreateToolBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE900));
            const UINT ids[] = {kA, kSep, kB};
            ASSERT_TRUE(bar.SetButtons(ids, 3, TRUE));
            bar.SetButtonText(0, _T("Alpha"));
            bar.SetButtonText(2, _T("Beta"));
            GiveDefaultsAXB(bar);
            bar.EnableCustomizeButton(TRUE, kCustomize, _T("&Customize..."), TRUE);
            CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, bar.m_pCustomizeBtn);
            ASSERT_NE(pChevron, nullptr);
            pChevron->GetInvisibleButtons().RemoveAll();

            CQVTPPopupMenu* pList = OpenAddRemoveList(pChevron, &bar);
            ASSERT_NE(pList, nullptr);
            ExpectListOfAXB(pList);
            pChevron->OnCancelMode();
            if (CQVTPPopupMenu* pStill = pChevron->GetPopupMenu())
                pStill->DestroyWindow();
            bar.DestroyWindow();
        }
        pFrame->DestroyWindow();
        EXPECT_EQ(g_pQVTPActiveInPlaceFrame, nullptr);
        ::DestroyWindow(hContainer);
    }
    CQVTPToolBar::Statics().Reset();
}

// ---- two sibling bars: one row or two -----------------------------------------------------

// Two bars of three plain 23 x 22 buttons and an options button, docked at the top of a frame
// 600 pixels wide: the first in row 0, the second in row 1 (each docking makes a new row).
class SiblingBars : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        const struct
        {
            DWORD dwAlign;
            UINT nID;
        } edges[] = {{CBRS_ALIGN_TOP, 0xE81B}, {CBRS_ALIGN_LEFT, 0xE81C}};
        for (const auto& edge : edges)
        {
            docks.emplace_back(new CQVTPDockBar);
            ASSERT_TRUE(docks.back()->Create(edge.dwAlign, CRect(0, 0, 0, 0), frame, edge.nID));
            frame->m_dockManager.AddControlBar(docks.back().get());
        }
        frame->RecalcLayout();
        first.reset(NewBar(0xE900, _T("Standard")));
        second.reset(NewBar(0xE901, _T("Formatting")));
        ASSERT_TRUE(first && second);
        first->SetSiblingToolBar(second.get());
    }
    void TearDown() override
    {
        first.reset();
        second.reset();
        FrameTest::TearDown();
        docks.clear();
    }
    CQVTPToolBar* NewBar(UINT nID, LPCTSTR lpszName)
    {
        CQVTPToolBar* pBar = new CQVTPToolBar;
        if (!pBar->CreateToolBar(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nID))
        {
            delete pBar;
            return NULL;
        }
        pBar->SetWindowText(lpszName);
        const UINT ids[] = {kA, kB, kX};
        pBar->SetButtons(ids, 3, TRUE);
        pBar->EnableCustomizeButton(TRUE, kCustomize, _T("&Customize..."), TRUE);
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBarToEdge(pBar, 0xE81B, NULL);
        return pBar;
    }
    // The bar's window in the client coordinates of the top dock bar.
    CRect Place(CQVTPToolBar* pBar)
    {
        CRect rect;
        pBar->GetWindowRect(&rect);
        docks[0]->ScreenToClient(&rect);
        return rect;
    }
    int DockThickness()
    {
        CRect rect;
        docks[0]->GetWindowRect(&rect);
        return rect.Height();
    }
    // The options pop-up of the bar: the rows item before Add or Remove Buttons, or null.
    CQVTPCustomizeMenuButton* RowsItem(CQVTPPopupMenu* pPopup)
    {
        for (int i = 0; i < pPopup->GetMenuItemCount(); i++)
        {
            CQVTPCustomizeMenuButton* pItem =
                DYNAMIC_DOWNCAST(CQVTPCustomizeMenuButton, pPopup->GetMenuBar()->GetButton(i));
            if (pItem != NULL && pItem->m_bRowsItem)
            {
                EXPECT_EQ(pPopup->GetMenuBar()->GetButton(i + 1)->m_strText, _T("&Add or Remove Buttons"));
                return pItem;
            }
        }
        return NULL;
    }
    CCustomizeButton* Chevron(CQVTPToolBar* pBar) { return DYNAMIC_DOWNCAST(CCustomizeButton, pBar->m_pCustomizeBtn); }

    std::vector<std::unique_ptr<CQVTPDockBar>> docks;
    std::unique_ptr<CQVTPToolBar> first, second;
};

TEST_F(SiblingBars, TheRowsItemJoinsAndSplitsTheTwoBars)
{
    // A docked bar: a border pixel and a margin pixel on each side, the 7-pixel gripper, the
    // first button one pixel in, 3 buttons of 23, the options button (9-pixel glyph and 2
    // on each side): 2 + 2 + 7 + 1 + 69 + 13 = 94 wide. Across: borders and margins around
    // the 22-pixel button row (the text is not taller).
    const int nWidth = 94, nRow = 2 + 2 + std::max(qvtpGlobalData.TextHeight, 22);
    struct Step
    {
        CQVTPToolBar* pClicked;   // whose options menu is used
        LPCTSTR lpszItem;         // the rows item it shows
        CRect rectFirst, rectSecond;
        int nThickness;           // of the top dock bar
    } steps[] = {
        // Docked one after the other: two rows.
        {first.get(), _T("S&how Buttons on One Row"), CRect(0, 0, nWidth, nRow), CRect(0, nRow, nWidth, 2 * nRow), 2 * nRow},
        // Joined: the second bar right behind the first, one row.
        {second.get(), _T("S&how Buttons on Two Rows"), CRect(0, 0, nWidth, nRow), CRect(nWidth, 0, 2 * nWidth, nRow), nRow},
        // Split again from the other bar's menu: the later bar in a row of its own.
        {first.get(), _T("S&how Buttons on One Row"), CRect(0, 0, nWidth, nRow), CRect(0, nRow, nWidth, 2 * nRow), 2 * nRow},
    };
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); i++)
    {
        const Step& s = steps[i];
        EXPECT_EQ(Place(first.get()), s.rectFirst) << i;
        EXPECT_EQ(Place(second.get()), s.rectSecond) << i;
        EXPECT_EQ(DockThickness(), s.nThickness) << i;
        EXPECT_EQ(first->IsOneRowWithSibling(), s.nThickness == nRow) << i;
        CQVTPPopupMenu* pPopup = Chevron(s.pClicked)->CreatePopupMenu();
        ASSERT_NE(pPopup, nullptr);
        CQVTPCustomizeMenuButton* pRows = RowsItem(pPopup);
        ASSERT_NE(pRows, nullptr) << i;
        EXPECT_EQ(pRows->m_strText, s.lpszItem) << i;
        EXPECT_EQ(pRows->m_nID, (UINT)-20);
        EXPECT_EQ(CQVTPCustomizeMenuButton::CurrentToolbar, s.pClicked);
        // The click closes the menu.
        EXPECT_FALSE(pRows->OnAfterDropDown(pPopup->GetMenuBar())) << i;
        delete pPopup;
    }
}

TEST_F(SiblingBars, NoRowsItemWithoutALiveSiblingInTheSameDockBar)
{
    EXPECT_EQ(second->GetSiblingToolBar(), first.get()); // linked both ways

    // A third bar taken as the sibling frees the second.
    std::unique_ptr<CQVTPToolBar> third(NewBar(0xE902, _T("Third")));
    ASSERT_TRUE(third);
    first->SetSiblingToolBar(third.get());
    EXPECT_EQ(third->GetSiblingToolBar(), first.get());
    EXPECT_EQ(second->GetSiblingToolBar(), nullptr);

    // The sibling docked at another edge: no rows item, the options menu as without one.
    frame->DockControlBarToEdge(third.get(), 0xE81C, NULL);
    ASSERT_NE(third->GetParentDockBar(), first->GetParentDockBar());
    EXPECT_FALSE(first->CanHandleSiblings());
    CQVTPPopupMenu* pPopup = Chevron(first.get())->CreatePopupMenu();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(RowsItem(pPopup), nullptr);
    delete pPopup;

    // A sibling that goes leaves no link behind.
    third.reset();
    EXPECT_EQ(first->GetSiblingToolBar(), nullptr);
    EXPECT_FALSE(first->CanHandleSiblings());
}
} // namespace
