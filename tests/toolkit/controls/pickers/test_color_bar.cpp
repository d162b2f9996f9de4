// The colour bar: counts, layout figures, the selected colour and its swatch, where a chosen
// colour goes (menu button, grid, owner), the control fitted into a rectangle, and the
// archive; the colour menu button and its popup.
#include "toolitems_fixture.h"

#include <afxdlgs.h>

#include "QVTPColorBar.h"
#include "QVTPColorMenuButton.h"
#include "QVTPGridCtrl.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"

using namespace toolitems;

namespace
{
// One command shared by the bars, the menu buttons and the expected commands. It fits in 16 bits,
// so the LOWORD taken in Owner::OnCommand returns it unchanged.
const UINT kPaint = 32850;

// Records the commands and status prompts sent to it, and the document colours asked for.
class Owner : public CFrameWnd
{
public:
    // Created without WS_VISIBLE, so the layout tests run hidden. Tests whose popup has to appear
    // call ShowWindow with SW_SHOWNOACTIVATE first and hide the window again at the end.
    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), _T("owner"), WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 600, 400),
                        NULL, 0);
    }
    // The id is recorded before the base class routes the command, so a command that has no
    // handler in the frame is still counted.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The list belongs to the sender and is filled in place through the pointer in lParam. An
        // empty docColors leaves it as it came, which is how a frame without document colours is
        // played.
        if (message == QVTTOOLBAR__GETDOCUMENTCOLORS && lParam != 0)
        {
            auto* pList = reinterpret_cast<CList<COLORREF, COLORREF>*>(lParam);
            for (COLORREF c : docColors)
                pList->AddTail(c);
            return 0;
        }
        // Counted and swallowed: passing WM_CLOSE on would destroy the owner in mid-test. Where a
        // bar is created directly on the owner, the owner stands in for its popup, and this count
        // shows that the bar asked to be closed.
        if (message == WM_CLOSE)
        {
            closes++;
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    // CFrameWnd deletes itself in PostNcDestroy. This object is a member of the test fixture, not
    // a heap object of its own, so that delete must not happen.
    void PostNcDestroy() override {}
    std::vector<UINT> commands;
    std::vector<COLORREF> docColors;
    int closes = 0;
};

// Stands for a grid whose colour item is being edited. The two overrides keep the colours it is
// given and the number of times it hears that the bar is gone, so tests can check the order of the
// two calls.
class Grid : public CQVTPGridCtrl
{
public:
    void OnColorSelected(COLORREF color) override { chosen.push_back(color); }
    void OnColorPopupClosed() override { closed++; }
    std::vector<COLORREF> chosen;
    int closed = 0;
};

// Answers the system colour dialog.
INT_PTR s_nDialogAnswer = IDCANCEL;
// The colour handed to the dialog whatever the answer is, so a cancelled dialog holds a result too
// and the bar has to look at the answer before using it.
COLORREF s_colorDialog = 0;
// Reset in SetUp. The answer and the colour above are not, so a test that opens the dialog sets
// the answer it needs before the click.
int s_nDialogs = 0;
// Installed as the common dialog hook in SetUp. Its return value becomes the outcome of the
// dialog, so no window has to be worked by hand.
INT_PTR AFXAPI AnswerDialog(CCommonDialog* pDialog)
{
    s_nDialogs++;
    if (CColorDialog* pColor = dynamic_cast<CColorDialog*>(pDialog))
    {
        // Masked before comparing: both bits must be set, while other flags may be on or off.
        EXPECT_EQ(pColor->m_cc.Flags & 0x102u, 0x102u);
        pColor->SetResultColor(s_colorDialog);
    }
    return s_nDialogAnswer;
}

// Entry i is RGB(10 * i, 0, 0), so a colour tells its own index: RGB(30, 0, 0) is entry 3, which
// is button 4 behind an automatic button and button 3 without one. Red is one byte, so entries
// stay distinct up to 25 (250); entry 26 would wrap from 260 to 4. The array is static and
// refilled on each call, so a returned reference shows the colours of the latest call.
CArray<COLORREF, COLORREF>& Colors(int n)
{
    static CArray<COLORREF, COLORREF> a;
    a.RemoveAll();
    for (int i = 0; i < n; i++)
        a.Add(RGB(10 * i, 0, 0));
    return a;
}

// A bar built as a popup builds it (no non-client area), placed at its content size.
std::unique_ptr<CQVTPColorBar> MakePopupBar(CWnd* pParent, int nColors, COLORREF selected, LPCTSTR lpszAuto,
                                            LPCTSTR lpszOther, UINT nCmd = kPaint,
                                            const std::vector<COLORREF>& doc = {}, LPCTSTR lpszDoc = NULL)
{
    CList<COLORREF, COLORREF> lstDoc;
    for (COLORREF c : doc)
        lstDoc.AddTail(c);
    // The constructor takes the document title third among the texts and the list after it, while
    // this helper takes both last so that most callers can leave them out. The three zeros are the
    // column count, the rows when docked horizontally and the columns when docked vertically; zero
    // lets the bar work out its own columns.
    std::unique_ptr<CQVTPColorBar> bar(new CQVTPColorBar(Colors(nColors), selected, lpszAuto, lpszOther, lpszDoc,
                                                         lstDoc, 0, 0, 0, RGB(0, 0, 255), nCmd, NULL));
    // A failed creation frees the bar and gives a null pointer, so callers assert the result
    // before using it.
    if (!bar->Create(pParent, WS_CHILD | CBRS_ALIGN_TOP, 1))
        return nullptr;
    // Commands of the bar go to its owner, where Owner::OnCommand records them.
    bar->SetOwner(pParent);
    // The order matters: the content is measured first, the window takes that size, and the
    // buttons are then arranged inside it. A test that changes what the bar shows afterwards has
    // to repeat all three steps.
    const CSize size = bar->CalcContentSize(FALSE);
    bar->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    bar->ArrangeButtons();
    return bar;
}

// Gives NULL for a button of another class, such as a separator, so loops over a whole bar must
// test the result.
CQVTPToolBarColorButton* Item(CQVTPColorBar& bar, int i)
{
    return DYNAMIC_DOWNCAST(CQVTPToolBarColorButton, bar.GetButton(i));
}

// Returns the first match, or -1 when there is none. Separators are skipped because Item gives
// NULL for them, so the predicates can take a reference.
int FindItem(CQVTPColorBar& bar, BOOL (*pred)(const CQVTPToolBarColorButton&))
{
    for (int i = 0; i < bar.GetCount(); i++)
        if (CQVTPToolBarColorButton* p = Item(bar, i))
            if (pred(*p))
                return i;
    return -1;
}

// The swatch beside the other button carries m_bIsOtherColor; the other button itself carries
// m_bIsOther. They are two separate items and are looked up separately.
BOOL IsSwatch(const CQVTPToolBarColorButton& b) { return b.m_bIsOtherColor; }
BOOL IsOther(const CQVTPToolBarColorButton& b) { return b.m_bIsOther; }
BOOL IsTitle(const CQVTPToolBarColorButton& b) { return b.m_bIsLabel; }

class ColorBarTest : public ::testing::Test
{
protected:
    // Toolbars and popup menus keep static state, so it is reset before each test as well as after
    // it. Animation is switched off after the reset, which could otherwise undo the setting.
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        CQVTPPopupMenu::ResetStatics();
        CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
        ASSERT_TRUE(owner.Make());
        s_nDialogs = 0;
        m_pOldHook = AfxSetCommonDialogHook(AnswerDialog);
    }
    // The previous dialog hook is put back first. The owner's window goes before the statics are
    // reset, so nothing it does while being destroyed leaves state behind for the next test.
    void TearDown() override
    {
        AfxSetCommonDialogHook(m_pOldHook);
        Pump();
        owner.DestroyWindow();
        CQVTPPopupMenu::ResetStatics();
        CQVTPToolBar::Statics().Reset();
    }
    Owner owner;
    AFX_COMMONDIALOG_HOOK m_pOldHook = NULL;
};
} // namespace

TEST(ColorBarCounts, ColumnsAndRowsByColourCountAndDocking)
{
    // Rows are the colour count divided by the columns, rounded up: 20 colours in 3 columns need 7
    // rows, and 16 colours in 5 columns need 4. When rows are given instead, columns come from the
    // same division: 20 / 2 = 10.
    struct
    {
        int nColors, nColumns, nRowsHorz, nColumnsVert;
        BOOL bTearOff, bVertDock;
        int nExpectColumns, nExpectRows;
    } cases[] = {
        {20, 0, 0, 0, FALSE, FALSE, 5, 4},  // sqrt 4.47 -> 4, + 1
        {16, 0, 0, 0, FALSE, FALSE, 5, 4},  // sqrt 4 -> 4, + 1
        {20, 3, 0, 0, FALSE, FALSE, 3, 7},  // the given columns
        {20, 0, 2, 0, TRUE, FALSE, 10, 2},  // docked on a horizontal edge: the rows given
        {20, 0, 2, 4, TRUE, TRUE, 4, 5},    // docked on a vertical edge: the columns given
        {20, 0, 2, 0, FALSE, FALSE, 5, 4},  // a popup's bar ignores the docked counts
    };
    for (const auto& c : cases)
    {
        CList<COLORREF, COLORREF> lst;
        CQVTPColorBar bar(Colors(c.nColors), 0, NULL, NULL, NULL, lst, c.nColumns, c.nRowsHorz, c.nColumnsVert,
                          (COLORREF)-1, kPaint, NULL);
        // Set by hand because this constructor builds a bar that is not torn off. The fourth and
        // the last case differ in this flag alone and give 10 x 2 and 5 x 4.
        bar.m_bIsTearOff = c.bTearOff;
        int nColumns = 0, nRows = 0;
        // Needs no window: the docking side is passed in and the counts are worked out from the
        // members, so the bar is never created here.
        bar.GetColumnsAndRows(c.bVertDock, nColumns, nRows);
        EXPECT_EQ(nColumns, c.nExpectColumns) << c.nColors << " colours, columns " << c.nColumns;
        EXPECT_EQ(nRows, c.nExpectRows) << c.nColors << " colours, columns " << c.nColumns;
    }
}

// 20 colours with automatic and other buttons: cells 17 x 16 (menu images 16 x 15, + 1),
// text rows 24, margins 4. Width 5 x 17 + 8 = 93; height 24 + 24 + 4 x 16 + 8 = 120. The
// labels are short enough for the cells to decide the width.
TEST_F(ColorBarTest, LayoutFiguresWithAutomaticOtherAndSwatch)
{
    auto bar = MakePopupBar(&owner, 20, RGB(1, 2, 3), _T("Auto"), _T("More"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetCellSize(), CSize(17, 16));
    EXPECT_EQ(bar->CalcContentSize(FALSE), CSize(93, 120));
    // automatic, 20 cells, separator, other, swatch
    ASSERT_EQ(bar->GetCount(), 24);
    EXPECT_EQ(bar->GetButton(0)->Rect(), CRect(4, 4, 89, 26)); // row height 24 - 4 / 2
    EXPECT_EQ(bar->GetButton(1)->Rect(), CRect(4, 26, 21, 42));
    // Button n is cell n - 1, because the automatic button is item 0. Its column is (n - 1) % 5,
    // so button 5 sits in column 4 and starts at 4 + 4 * 17 = 72.
    EXPECT_EQ(bar->GetButton(5)->Rect(), CRect(72, 26, 89, 42));
    EXPECT_EQ(bar->GetButton(6)->Rect(), CRect(4, 42, 21, 58)); // sixth cell wraps
    // The last cell is in the fourth row: 26 + 3 * 16 = 74. Its right edge, 89, is also the right
    // edge of the automatic button and of the separator.
    EXPECT_EQ(bar->GetButton(20)->Rect(), CRect(72, 74, 89, 90));
    // The separator after cells starts a new line: 74 + 16 + 4.
    EXPECT_EQ(bar->GetButton(21)->Rect(), CRect(4, 94, 89, 96));
    // The other button leaves a cell's width for the swatch, shrunk by half the margins.
    EXPECT_EQ(bar->GetButton(22)->Rect(), CRect(6, 100, 70, 118));
    // The swatch at the row's right end, centred: 98 + (22 - 16) / 2.
    EXPECT_EQ(bar->GetButton(23)->Rect(), CRect(72, 101, 89, 117));
    // No cell holds RGB(1, 2, 3), so the swatch takes both the highlight and the colour.
    EXPECT_TRUE(Item(*bar, 23)->m_bHighlight);
    EXPECT_EQ(Item(*bar, 23)->m_Color, RGB(1, 2, 3));
}

TEST_F(ColorBarTest, SelectedColourDecidesHighlightAndSwatch)
{
    // RGB(30, 0, 0) is palette entry 3 and the automatic button comes before the cells, hence
    // button 4. The value -1 means automatic only while the bar has an automatic button; in the
    // last case there is none, so it is treated as a colour that no cell holds.
    struct
    {
        const char* name;
        LPCTSTR lpszAuto;
        COLORREF selected;
        int iHighlighted; // -1: none but the swatch
        BOOL bSwatchShown;
    } cases[] = {
        {"a cell's colour: the cell, no swatch", _T("Auto"), RGB(30, 0, 0), 4, FALSE},
        {"automatic: the automatic button, no swatch", _T("Auto"), (COLORREF)-1, 0, FALSE},
        {"no cell holds it: the swatch", _T("Auto"), RGB(1, 2, 3), -1, TRUE},
        {"-1 without automatic text is a colour no cell holds", NULL, (COLORREF)-1, -1, TRUE},
    };
    for (const auto& c : cases)
    {
        auto bar = MakePopupBar(&owner, 20, c.selected, c.lpszAuto, _T("More"));
        ASSERT_TRUE(bar);
        const int iSwatch = FindItem(*bar, IsSwatch);
        const int iOther = FindItem(*bar, IsOther);
        // The swatch item exists in all four cases. Hiding it means giving it an empty rectangle,
        // so item indexes do not move when it comes and goes.
        EXPECT_EQ(!bar->GetButton(iSwatch)->Rect().IsRectEmpty(), c.bSwatchShown) << c.name;
        // The row ends at 89 and the button is drawn in by 2 on each side, giving 87. A shown
        // swatch takes one cell of 17 from the row as well: 89 - 17 - 2 = 70.
        EXPECT_EQ(bar->GetButton(iOther)->Rect().right, c.bSwatchShown ? 70 : 87) << c.name;
        for (int i = 0; i < bar->GetCount(); i++)
        {
            CQVTPToolBarColorButton* p = Item(*bar, i);
            // The swatch is left out because its highlight is expected whenever it is shown. With
            // iHighlighted at -1, a highlight on any other item fails.
            if (p != NULL && !p->m_bIsOtherColor && p->m_bHighlight)
            {
                EXPECT_EQ(i, c.iHighlighted) << c.name;
            }
        }
    }
}

// Labels wider than the cells widen the bar: each text row has room for its whole text (in the
// font the rows are drawn in, inside the button's 2-pixel frame), so none ends in "...".
TEST_F(ColorBarTest, TextRowsAreAsWideAsTheirLabels)
{
    struct
    {
        int nColors;
        LPCTSTR lpszAuto, lpszOther, lpszDoc;
    } cases[] = {
        {20, _T("Automatic colour of the text"), _T("More Colors..."), _T("Document Colors")},
        {4, _T("Automatic"), _T("More Colors..."), _T("Document Colors")}, // two cells a row
        {4, NULL, _T("Choose another colour..."), NULL},
    };
    // A screen DC is enough to measure text, since only the font selected into it matters. The old
    // font is put back at the end, before the DC is released.
    CWindowDC dc(NULL);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    for (const auto& c : cases)
    {
        auto bar = MakePopupBar(&owner, c.nColors, RGB(1, 2, 3), c.lpszAuto, c.lpszOther, kPaint,
                                {RGB(7, 7, 7), RGB(8, 8, 8)}, c.lpszDoc);
        ASSERT_TRUE(bar);
        // Set after MakePopupBar has already measured and placed the bar, so the three lines below
        // measure, size and arrange it again with the flag in force.
        bar->m_bInternal = TRUE; // a popup's bar shows the document colours
        const CSize size = bar->CalcContentSize(FALSE);
        bar->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        bar->ArrangeButtons();
        int nRows = 0;
        for (int i = 0; i < bar->GetCount(); i++)
        {
            CQVTPToolBarColorButton* p = Item(*bar, i);
            if (p == NULL || !(p->m_bIsAutomatic || p->m_bIsOther || p->m_bIsLabel))
                continue;
            CRect rectText = p->Rect();
            rectText.DeflateRect(2, 2);
            // The swatch is a square 6 pixels lower than the framed row, with 3 pixels before it
            // and 2 after. For a button 22 high the frame leaves 18, the square is 12, and the
            // text starts 17 pixels further right.
            if (p->m_bIsAutomatic)
                rectText.left += 3 + (rectText.Height() - 6) + 2; // the swatch before the text
            EXPECT_GE(rectText.Width(), dc.GetTextExtent(p->m_strText).cx) << CStringA(p->m_strText).GetString();
            nRows++;
        }
        // Counts the labels that were passed in, 3, 3 and 1, so the test cannot pass by finding no
        // text row to measure.
        EXPECT_EQ(nRows, (c.lpszAuto != NULL) + (c.lpszOther != NULL) + (c.lpszDoc != NULL));
    }
    dc.SelectObject(pOldFont);
}

TEST_F(ColorBarTest, SetColorMovesTheHighlightAndShowsOrHidesTheSwatch)
{
    auto bar = MakePopupBar(&owner, 20, RGB(30, 0, 0), _T("Auto"), _T("More"));
    ASSERT_TRUE(bar);
    bar->m_ColorAutomatic = RGB(0, 0, 255);
    const int iSwatch = FindItem(*bar, IsSwatch);
    // No ArrangeButtons follows: SetColor itself has to lay the row out again, and the rectangles
    // are read straight after it. The highlight leaves button 4, the swatch appears, and the other
    // button shrinks to make room for it.
    bar->SetColor(RGB(1, 2, 3));
    EXPECT_FALSE(Item(*bar, 4)->m_bHighlight);
    EXPECT_FALSE(bar->GetButton(iSwatch)->Rect().IsRectEmpty());
    EXPECT_EQ(Item(*bar, iSwatch)->m_Color, RGB(1, 2, 3));
    EXPECT_EQ(bar->GetButton(FindItem(*bar, IsOther))->Rect().right, 70);

    // Entry 5 of the palette, button 6 behind the automatic button. The swatch gives its room back
    // and the other button widens to 87 again.
    bar->SetColor(RGB(50, 0, 0));
    EXPECT_TRUE(Item(*bar, 6)->m_bHighlight);
    EXPECT_TRUE(bar->GetButton(iSwatch)->Rect().IsRectEmpty());
    EXPECT_EQ(bar->GetButton(FindItem(*bar, IsOther))->Rect().right, 87);

    // This bar has an automatic text, so -1 selects item 0 and clears the highlight that the
    // previous call set.
    bar->SetColor((COLORREF)-1);
    EXPECT_TRUE(Item(*bar, 0)->m_bHighlight);
    EXPECT_FALSE(Item(*bar, 6)->m_bHighlight);
    EXPECT_TRUE(bar->GetButton(iSwatch)->Rect().IsRectEmpty());
}

// A docked tear-off hides the document colours and their title; the separator before the
// other button then follows no shown colour and takes no room. Floating, the same bar shows
// them (the popup's own bar shows them always).
TEST_F(ColorBarTest, DockedTearOffHidesDocumentColours)
{
    auto popupBar = MakePopupBar(&owner, 20, RGB(30, 0, 0), NULL, _T("More Colors..."), kPaint,
                                 {RGB(7, 7, 7), RGB(8, 8, 8)}, _T("Document Colors"));
    ASSERT_TRUE(popupBar);
    const int iTitle = FindItem(*popupBar, IsTitle);
    // Zero is refused too, since iTitle - 1 is used below as the index of the separator before the
    // title.
    ASSERT_GT(iTitle, 0);
    EXPECT_FALSE(popupBar->GetButton(iTitle)->Rect().IsRectEmpty());
    EXPECT_FALSE(popupBar->GetButton(iTitle + 1)->Rect().IsRectEmpty());

    // The copy holds the same items in the same order as the popup's bar, so indexes found there
    // serve here. What a docked bar hides stays in the list with an empty rectangle.
    CQVTPColorBar tearOff(*popupBar, kPaint);
    ASSERT_TRUE(tearOff.Create(&owner, WS_CHILD | CBRS_ALIGN_TOP, 2));
    tearOff.SetWindowPos(NULL, 0, 0, 93 + 4, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    tearOff.ArrangeButtons();
    EXPECT_TRUE(tearOff.GetButton(iTitle)->Rect().IsRectEmpty());
    EXPECT_TRUE(tearOff.GetButton(iTitle + 1)->Rect().IsRectEmpty());
    EXPECT_FALSE(tearOff.GetButton(iTitle - 1)->Rect().IsRectEmpty()); // the first separator
    // The title is followed by the two document colours and then the separator. With 20 cells and
    // no automatic button the first separator is item 20, the title 21, the colours 22 and 23, and
    // this separator 24.
    const int iSecondSeparator = iTitle + 3;
    ASSERT_TRUE(tearOff.GetButton(iSecondSeparator)->m_nStyle & CQVTPToolbarButton::StyleSeparator);
    EXPECT_TRUE(tearOff.GetButton(iSecondSeparator)->Rect().IsRectEmpty());
    tearOff.DestroyWindow();
}

TEST_F(ColorBarTest, StandAloneBarTellsItsOwnerAndTheColourButtonsOfItsCommand)
{
    auto bar = MakePopupBar(&owner, 20, RGB(30, 0, 0), NULL, NULL);
    ASSERT_TRUE(bar);
    // A toolbar with a colour button of the same command. Nothing links it to the bar except the
    // command id, and that must be enough for the chosen colour to reach it.
    Bar tb;
    ASSERT_TRUE(tb.CreateToolBar(&owner, WS_CHILD | CBRS_ALIGN_TOP, 5));
    CQVTPColorMenuButton proto;
    proto.m_nID = kPaint;
    // The toolbar holds a copy of proto, so the colour is later read from GetButton(0) and not
    // from proto.
    tb.InsertButtonCopy(proto);

    owner.commands.clear();
    // There is no automatic button here, so button 7 is palette entry 7, RGB(70, 0, 0). The
    // comparison below wants exactly one command, so telling the owner twice would fail as well.
    EXPECT_TRUE(bar->OnButtonClicked(bar->GetButton(7)));
    EXPECT_EQ(bar->GetColor(), RGB(70, 0, 0));
    EXPECT_EQ(owner.commands, std::vector<UINT>{kPaint});
    EXPECT_EQ(static_cast<CQVTPColorMenuButton*>(tb.GetButton(0))->GetColor(), RGB(70, 0, 0));
    tb.DestroyWindow();
}

TEST_F(ColorBarTest, TitleClicksAndDisabledCellsDeliverNothing)
{
    auto bar = MakePopupBar(&owner, 20, RGB(30, 0, 0), NULL, NULL, kPaint, {RGB(7, 7, 7)}, _T("Document Colors"));
    ASSERT_TRUE(bar);
    owner.commands.clear();
    // The title is an item of the bar like the cells, so a click can reach it. It reports FALSE
    // for not handled, and the check on the commands further down shows that the owner heard
    // nothing.
    EXPECT_FALSE(bar->OnButtonClicked(bar->GetButton(FindItem(*bar, IsTitle))));
    // Disabled: the command has no handler at the owner.
    bar->OnUpdateCmdUI(&owner, TRUE);
    EXPECT_FALSE(bar->IsEnabled());
    EXPECT_TRUE(bar->GetButton(3)->m_nStyle & CQVTPToolbarButton::StyleDisabled);
    // The click goes in as a mouse message at the centre of the cell, in client coordinates, so it
    // passes through the bar's own mouse handling. Calling OnButtonClicked directly would skip
    // that part.
    const CPoint pt = bar->GetButton(3)->Rect().CenterPoint();
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_EQ(bar->GetColor(), RGB(30, 0, 0));
}

TEST_F(ColorBarTest, GridOwnedBarTellsTheGridAndClosesItsPopup)
{
    Grid grid;
    ASSERT_TRUE(grid.CreateEx(0, AfxRegisterWndClass(0), _T("grid"), WS_CHILD, CRect(0, 0, 10, 10), &owner, 9));
    {
        CList<COLORREF, COLORREF> lst;
        // The command is 0: this bar reports to the grid rather than by a command.
        CQVTPColorBar bar(Colors(20), 0, NULL, NULL, NULL, lst, 0, 0, 0, (COLORREF)-1, 0, NULL);
        // Must come before Create, because the mouse is expected to be captured as soon as the
        // window exists.
        bar.SetGridOwner(&grid);
        ASSERT_TRUE(bar.Create(&owner, WS_CHILD | CBRS_ALIGN_TOP, 1));
        EXPECT_EQ(CWnd::GetCapture(), &bar); // the grid's popup holds the mouse
        bar.ArrangeButtons();
        EXPECT_TRUE(bar.OnButtonClicked(bar.GetButton(2)));
        EXPECT_EQ(grid.chosen, std::vector<COLORREF>{RGB(20, 0, 0)});
        // The bar sends WM_CLOSE to its parent, which is the popup in real use. Here the owner
        // counts it and stays alive, so the bar is still there and the grid has not yet been told
        // that it closed.
        EXPECT_EQ(owner.closes, 1);
        EXPECT_EQ(grid.closed, 0);
        bar.DestroyWindow();
    }
    // Checked after the inner block, when the bar's window and the object are both gone. The grid
    // has to outlive the bar, since it is called while the bar goes away; that is why it is
    // destroyed last.
    EXPECT_EQ(grid.closed, 1);
    grid.DestroyWindow();
}

// The other button through the system dialog: OK delivers the dialog's colour, Cancel
// delivers nothing.
TEST_F(ColorBarTest, OtherButtonDeliversTheDialogColourOnlyOnOk)
{
    auto bar = MakePopupBar(&owner, 20, RGB(30, 0, 0), NULL, _T("More Colors..."));
    ASSERT_TRUE(bar);
    // With FALSE as the second argument the click opens the system dialog, which the hook answers
    // and counts.
    bar->EnableOtherButton(_T("More Colors..."), FALSE);
    const int iOther = FindItem(*bar, IsOther);

    s_nDialogAnswer = IDCANCEL;
    owner.commands.clear();
    // A cancelled dialog still counts as a handled click, so the result is TRUE although no colour
    // changes and no command is sent.
    EXPECT_TRUE(bar->OnButtonClicked(bar->GetButton(iOther)));
    EXPECT_EQ(s_nDialogs, 1);
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_EQ(bar->GetColor(), RGB(30, 0, 0));
    // The state that marks a running command must be cleared on the Cancel path too, or the bar
    // would go on looking busy after the dialog has closed.
    EXPECT_FALSE(bar->IsInCommand());

    s_nDialogAnswer = IDOK;
    s_colorDialog = RGB(12, 34, 56);
    // The same index is used for the second click: after a Cancel the items are still where they
    // were. The dialog count runs on from the first click, hence 2.
    EXPECT_TRUE(bar->OnButtonClicked(bar->GetButton(iOther)));
    EXPECT_EQ(s_nDialogs, 2);
    EXPECT_EQ(bar->GetColor(), RGB(12, 34, 56));
    EXPECT_EQ(owner.commands, std::vector<UINT>{kPaint});
}

// A 100 x 80 rectangle, 20 palette entries, margins 4: W 92, H 72; c = 5 gives 4 x 18 = 72
// (not above), c = 4 gives 5 x 23 = 115 > 72: 5 columns. The cells then fill the rectangle.
TEST_F(ColorBarTest, ControlInA100By80Rectangle)
{
    CQVTPColorBar bar;
    ASSERT_TRUE(bar.CreateControl(&owner, CRect(10, 10, 110, 90), 77));
    EXPECT_EQ(bar.m_nNumColumns, 5);
    EXPECT_EQ(bar.GetCommandID(), 77u);
    CRect rect;
    // The window rectangle is in screen coordinates. Turned into the owner's client coordinates,
    // it must be exactly the rectangle passed to CreateControl.
    bar.GetWindowRect(&rect);
    owner.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(10, 10, 110, 90));
    EXPECT_EQ(bar.GetBarStyle() & CBRS_GRIPPER, 0u);
    // The toolbar's 1-pixel frame leaves a 98 x 78 client area. Height: 4 x 16 + 8 = 72 grows
    // to 4 x 17 + 8 = 76 (18 would give 80); width: 5 x 18 + 8 = 98; then one less each way,
    // square: 16. Centred: (98 - 88) / 2 = 5, (78 - 72) / 2 = 3; the first cell inside the
    // margins of 4.
    CRect rectClient;
    bar.GetClientRect(&rectClient);
    ASSERT_EQ(rectClient.Size(), CSize(98, 78));
    EXPECT_EQ(bar.GetCellSize(), CSize(16, 16));
    EXPECT_EQ(bar.m_nHorzOffset, 5);
    EXPECT_EQ(bar.m_nVertOffset, 3);
    // Offset plus margin gives the corner: 5 + 4 = 9 across and 3 + 4 = 7 down. Adding the
    // 16-pixel cell gives 25 and 23.
    EXPECT_EQ(bar.GetButton(0)->Rect(), CRect(9, 7, 25, 23));
    bar.DestroyWindow();
}

// Content that does not follow the cells (no colours, no text rows) and rectangles smaller
// than the margins: the fit ends, and cells stay at least one pixel.
TEST_F(ColorBarTest, FittingEndsAndKeepsCellsAboveZero)
{
    CQVTPColorBar bar;
    ASSERT_TRUE(bar.CreateControl(&owner, CRect(0, 0, 60, 60), 1));
    // Without colours the content stays the same size however large the cells become. A fit that
    // enlarges cells until the content no longer fits would then have nothing to stop it, so
    // returning from FitCellsToClient is itself part of the test.
    bar.m_colors.RemoveAll();
    bar.Rebuild();
    bar.FitCellsToClient(TRUE, TRUE);
    EXPECT_GE(bar.GetCellSize().cx, 1);
    EXPECT_GE(bar.GetCellSize().cy, 1);

    CQVTPColorBar tiny;
    // The two margins of 4 already need 8 pixels, more than the whole rectangle, so the space left
    // for cells is negative. The size is held at 1 x 1 instead of going to zero or below.
    ASSERT_TRUE(tiny.CreateControl(&owner, CRect(0, 0, 6, 6), 2, 5));
    EXPECT_EQ(tiny.GetCellSize(), CSize(1, 1));
    bar.DestroyWindow();
    tiny.DestroyWindow();
}

TEST_F(ColorBarTest, ArchiveKeepsTheSettingsAndRefusesBadCounts)
{
    CList<COLORREF, COLORREF> lst;
    // The three counts differ from one another, so two fields swapped between storing and loading
    // would show.
    CQVTPColorBar src(Colors(3), RGB(10, 0, 0), _T("Auto"), _T("Other"), _T("Doc"), lst, 7, 2, 3, RGB(0, 0, 255),
                      kPaint, NULL);
    src.m_bStdColorDlg = TRUE;
    std::vector<BYTE> bytes = Archived(src);
    // The archive ends with the colour count and the three colours.
    const size_t nTail = 4 + 3 * 4;
    ASSERT_GT(bytes.size(), nTail);
    const BYTE* pCount = bytes.data() + bytes.size() - nTail;
    EXPECT_EQ(*(const int*)pCount, 3);
    // Skips the 4 bytes of the count and the 4 of the first colour to reach the second one, entry
    // 1 of the palette.
    EXPECT_EQ(*(const DWORD*)(pCount + 4 + 4), RGB(10, 0, 0));

    CQVTPColorBar dst;
    Load(dst, bytes);
    EXPECT_EQ(dst.m_nNumColumns, 7);
    EXPECT_EQ(dst.m_nNumRowsHorz, 2);
    EXPECT_EQ(dst.m_nNumColumnsVert, 3);
    EXPECT_EQ(dst.m_ColorAutomatic, RGB(0, 0, 255));
    EXPECT_EQ(dst.m_strAutoColor, CString(_T("Auto")));
    EXPECT_EQ(dst.m_strOtherColor, CString(_T("Other")));
    EXPECT_EQ(dst.m_strDocColors, CString(_T("Doc")));
    EXPECT_FALSE(dst.IsTearOff());
    EXPECT_EQ(dst.GetCommandID(), kPaint);
    EXPECT_TRUE(dst.m_bStdColorDlg);
    ASSERT_EQ(dst.m_colors.GetSize(), 3);
    EXPECT_EQ(dst.m_colors[2], RGB(20, 0, 0));

    // From the registry: a negative count, or more colours than the bytes hold.
    for (int nBad : {-1, 0x10000000})
    {
        // Dropping the three colours leaves the count as the last 4 bytes, where the bad value is
        // written over it. 0x10000000 colours would need 1 GB, and no byte of them follows.
        std::vector<BYTE> bad(bytes.begin(), bytes.end() - 3 * 4);
        memcpy(bad.data() + bad.size() - 4, &nBad, 4);
        CQVTPColorBar victim;
        EXPECT_THROW(Load(victim, bad), CArchiveException*) << nBad;
        // Still empty after the exception: the count has to be refused before the array is sized
        // from it.
        EXPECT_EQ(victim.m_colors.GetSize(), 0) << nBad;
    }
}

// Stored column and row counts run from -1 (automatic) to 256 cells across: more would be
// wider than any screen (the content size was once 1.8e9 pixels wide, or -10 x 8).
namespace
{
struct StoredCount
{
    int nValue;
    bool bTaken;
};
// Both limits stand beside their first refused neighbour: -1 and -2, 256 and 257. The two extremes
// of int catch a check that looks at one end only.
const StoredCount kStoredCounts[] = {{-1, true},  {0, true},           {256, true},
                                     {-2, false}, {-10, false},        {257, false},
                                     {0x7FFFFFFF, false}, {(int)0x80000000, false}};

// Tells a refusal from a load that went through. MFC throws exceptions by pointer, so the caught
// one is released with Delete. An exception of another type is not caught here and fails the test.
BOOL Refused(CObject& obj, const std::vector<BYTE>& bytes)
{
    try
    {
        Load(obj, bytes);
        return FALSE;
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        return TRUE;
    }
}
} // namespace

TEST_F(ColorBarTest, StoredColumnCountsOutsideTheScreenAreRefused)
{
    // One field at a time takes a value from the table while the other two keep good values, so a
    // refusal can be traced to the field named in the message.
    for (int nField = 0; nField < 3; nField++)
        for (const StoredCount& c : kStoredCounts)
        {
            CList<COLORREF, COLORREF> lst;
            int counts[3] = {7, 2, 3};
            counts[nField] = c.nValue;
            // The constructor and the storing side accept the bad counts as they are; the range is
            // enforced when the bar is loaded.
            CQVTPColorBar src(Colors(3), RGB(10, 0, 0), _T("Auto"), NULL, NULL, lst, counts[0], counts[1],
                              counts[2], RGB(0, 0, 255), kPaint, NULL);
            const std::vector<BYTE> bytes = Archived(src);
            CQVTPColorBar dst; // 0, 0, 0 and no colours until a stored bar is taken
            EXPECT_EQ(!c.bTaken, !!Refused(dst, bytes)) << nField << ": " << c.nValue;
            const int loaded[3] = {dst.m_nNumColumns, dst.m_nNumRowsHorz, dst.m_nNumColumnsVert};
            // Loading is all or nothing. If one count is refused, the two good ones must not reach
            // the bar either, so all three stay at 0 and the palette stays empty.
            for (int i = 0; i < 3; i++)
                EXPECT_EQ(c.bTaken ? counts[i] : 0, loaded[i]) << nField << ": " << c.nValue;
            EXPECT_EQ(c.bTaken ? 3 : 0, dst.m_colors.GetSize()) << nField << ": " << c.nValue;
        }
}

// ---- the colour menu button and its popup --------------------------------------------------------

namespace
{
class ColorButtonTest : public ColorBarTest
{
protected:
    // Puts a copy of proto on a toolbar of its own and returns that copy, which lives until
    // TearDown. The bars are held by pointer, so adding a second one does not move the first and
    // earlier results stay valid. The vector's size gives each bar its id and its place: the first
    // is 101 at y = 40, the second 102 at y = 80, and at 30 high they do not overlap.
    CQVTPColorMenuButton* AddBar(const CQVTPColorMenuButton& proto)
    {
        bars.push_back(std::unique_ptr<Bar>(new Bar));
        Bar* bar = bars.back().get();
        bar->m_bRouteToFrame = FALSE;
        EXPECT_TRUE(bar->CreateToolBar(&owner, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 100 + (UINT)bars.size()));
        bar->SetOwner(&owner);
        bar->SetWindowPos(NULL, 0, 40 * (int)bars.size(), 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        bar->InsertButtonCopy(proto);
        bar->AdjustLayout();
        return static_cast<CQVTPColorMenuButton*>(bar->GetButton(0));
    }
    // The toolbars are children of the owner, so they are destroyed and freed before the base
    // class destroys the owner's window.
    void TearDown() override
    {
        for (auto& bar : bars)
            if (bar->GetSafeHwnd() != NULL)
                bar->DestroyWindow();
        bars.clear();
        ColorBarTest::TearDown();
    }
    std::vector<std::unique_ptr<Bar>> bars;
};

// A colour menu button of the paint command.
struct PaintButton : CQVTPColorMenuButton
{
    PaintButton() { m_nID = kPaint; }
};
} // namespace

TEST_F(ColorButtonTest, EmptyColoursOpenATwentyColourPopupInFiveColumns)
{
    CQVTPColorMenuButton* pButton = AddBar(PaintButton());
    // The window is shown without being activated, so the test does not take the focus from
    // whatever is running on the desktop.
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(pButton->OpenPopupMenu());
    CColorPopup* pPopup = DYNAMIC_DOWNCAST(CColorPopup, pButton->GetPopupMenu());
    ASSERT_NE(pPopup, nullptr);
    CQVTPColorBar& bar = pPopup->GetColorBar();
    ASSERT_NE(bar.GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(bar.m_colors.GetSize(), 20);
    int nColumns = 0, nRows = 0;
    // The button has no colours and no column count, so the popup falls back to 20 colours and the
    // automatic count: the root of 20 is cut to 4, plus 1 gives 5 columns, and 20 / 5 gives 4
    // rows.
    bar.GetColumnsAndRows(FALSE, nColumns, nRows);
    EXPECT_EQ(nColumns, 5);
    EXPECT_EQ(nRows, 4);
    EXPECT_EQ(pPopup->GetMenuBar(), &bar);
    // The popup's window holds the bar's content.
    CRect rectBar;
    bar.GetClientRect(&rectBar);
    EXPECT_EQ(rectBar.Size(), bar.CalcContentSize(FALSE));
    // The bar is part of the popup, so neither pPopup nor bar is used after this line.
    pPopup->SendMessage(WM_CLOSE);
    Pump();
    owner.ShowWindow(SW_HIDE);
}

TEST_F(ColorButtonTest, ChoosingInOnePopupSetsEveryButtonAndBarOfTheCommand)
{
    CQVTPColorMenuButton* pFirst = AddBar(PaintButton());
    CQVTPColorMenuButton* pSecond = AddBar(PaintButton());
    auto standAlone = MakePopupBar(&owner, 20, 0, NULL, NULL);
    ASSERT_TRUE(standAlone);
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(pFirst->OpenPopupMenu());
    CColorPopup* pPopup = DYNAMIC_DOWNCAST(CColorPopup, pFirst->GetPopupMenu());
    ASSERT_NE(pPopup, nullptr);
    CQVTPColorBar& bar = pPopup->GetColorBar();
    // Copied before the click: choosing a colour closes the popup, and its bar and items go with
    // it.
    const COLORREF chosen = Item(bar, 3)->m_Color;
    EXPECT_TRUE(bar.OnButtonClicked(bar.GetButton(3)));
    Pump();
    EXPECT_EQ(pFirst->GetColor(), chosen);
    EXPECT_EQ(pSecond->GetColor(), chosen);
    EXPECT_EQ(standAlone->GetColor(), chosen);
    EXPECT_EQ(pFirst->GetPopupMenu(), nullptr); // the menus closed
    owner.ShowWindow(SW_HIDE);
}

TEST_F(ColorButtonTest, DocumentColoursAreWhatTheFrameListed)
{
    PaintButton proto;
    proto.m_bIsDocumentColors = TRUE;
    proto.m_strDocumentColorsLabel = _T("Document Colors");
    CQVTPColorMenuButton* pButton = AddBar(proto);
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    // The same button is opened twice, first with two colours listed and then with none, so
    // colours kept from the first opening would show up in the second.
    for (const std::vector<COLORREF>& listed : {std::vector<COLORREF>{RGB(1, 1, 1), RGB(2, 2, 2)}, std::vector<COLORREF>{}})
    {
        owner.docColors = listed;
        ASSERT_TRUE(pButton->OpenPopupMenu());
        CQVTPColorBar& bar = static_cast<CColorPopup*>(pButton->GetPopupMenu())->GetColorBar();
        std::vector<COLORREF> shown;
        int nSeparators = 0;
        for (int i = 0; i < bar.GetCount(); i++)
        {
            if (bar.GetButton(i)->m_nStyle & CQVTPToolbarButton::StyleSeparator)
                nSeparators++;
            CQVTPToolBarColorButton* p = Item(bar, i);
            // The title is excluded by m_bIsLabel, which leaves just the cells to compare with the
            // list, in order.
            if (p != NULL && p->m_bIsDocument && !p->m_bIsLabel)
                shown.push_back(p->m_Color);
        }
        EXPECT_EQ(shown, listed);
        EXPECT_EQ(FindItem(bar, IsTitle) >= 0, !listed.empty());
        // The single separator stands between the palette and the document title. This button has
        // no other button, so no second separator is expected, and without document colours there
        // is none at all.
        EXPECT_EQ(nSeparators, listed.empty() ? 0 : 1);
        pButton->GetPopupMenu()->SendMessage(WM_CLOSE);
        Pump();
    }
    owner.ShowWindow(SW_HIDE);
}

TEST_F(ColorButtonTest, PopupDoesNotOpenWhileCustomizing)
{
    CQVTPColorMenuButton* pButton = AddBar(PaintButton());
    // This mode is static and shared by the toolbars, not held by the button. It is switched off
    // again below, and TearDown resets the statics as well.
    CQVTPToolBar::Statics().CustomizeMode = TRUE;
    EXPECT_FALSE(pButton->OpenPopupMenu());
    EXPECT_EQ(pButton->GetPopupMenu(), nullptr);
    CQVTPToolBar::Statics().CustomizeMode = FALSE;
}

TEST_F(ColorButtonTest, TearOffCopiesTheBarForTheButtonsCommand)
{
    PaintButton proto;
    proto.m_bIsOtherButton = TRUE;
    proto.m_strOtherButtonLabel = _T("More Colors...");
    CQVTPColorMenuButton* pButton = AddBar(proto);
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(pButton->OpenPopupMenu());
    CColorPopup* pPopup = static_cast<CColorPopup*>(pButton->GetPopupMenu());
    // The caller owns the new bar, which lives apart from the popup. Its window is destroyed below
    // before the pointer frees the object.
    std::unique_ptr<CQVTPToolBar> torn(pPopup->CreateTearOffBar(&owner, 0xE840, _T("Paint")));
    CQVTPColorBar* pTorn = DYNAMIC_DOWNCAST(CQVTPColorBar, torn.get());
    ASSERT_NE(pTorn, nullptr);
    EXPECT_TRUE(pTorn->IsTearOff());
    EXPECT_EQ(pTorn->GetCommandID(), kPaint);
    EXPECT_EQ(pTorn->m_colors.GetSize(), 20);
    EXPECT_EQ(pTorn->m_strOtherColor, CString(_T("More Colors...")));
    // Docking must be allowed on all four sides, so the masked value is compared with the whole
    // mask and not just tested for being non-zero.
    EXPECT_EQ(pTorn->GetEnabledAlignment() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_ANY);
    EXPECT_EQ(pTorn->GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY), (DWORD)(CBRS_TOOLTIPS | CBRS_FLYBY));
    EXPECT_EQ(TextOf(pTorn), CString(_T("Paint")));
    pTorn->DestroyWindow();
    pPopup->SendMessage(WM_CLOSE);
    Pump();
    owner.ShowWindow(SW_HIDE);
}

TEST_F(ColorButtonTest, ArchiveKeepsThePickerAndTakesTheSiblingsColour)
{
    PaintButton src;
    src.m_Colors.Add(RGB(1, 2, 3));
    src.m_Colors.Add(RGB(4, 5, 6));
    src.m_nColumns = 2;
    src.m_nVertDockColumns = 3;
    src.m_nHorzDockRows = 4;
    src.m_bIsAutomaticButton = TRUE;
    src.m_bIsDocumentColors = TRUE;
    src.m_strAutomaticButtonLabel = _T("Automatic");
    src.m_clrAutomatic = RGB(0, 0, 255);
    src.m_bStdColorDlg = TRUE;
    src.m_Color = RGB(9, 9, 9); // not stored
    const std::vector<BYTE> bytes = Archived(src);

    // No toolbar holds a button of this command yet, so there is no sibling to take a colour from
    // and the loaded button stays at -1. That also shows that RGB(9, 9, 9) was not stored.
    CQVTPColorMenuButton loneCopy;
    Load(loneCopy, bytes);
    EXPECT_EQ(loneCopy.m_nID, kPaint);
    ASSERT_EQ(loneCopy.m_Colors.GetSize(), 2);
    EXPECT_EQ(loneCopy.m_Colors[1], RGB(4, 5, 6));
    EXPECT_EQ(loneCopy.m_nColumns, 2);
    EXPECT_EQ(loneCopy.m_nVertDockColumns, 3);
    EXPECT_EQ(loneCopy.m_nHorzDockRows, 4);
    EXPECT_TRUE(loneCopy.m_bIsAutomaticButton);
    EXPECT_FALSE(loneCopy.m_bIsOtherButton);
    EXPECT_TRUE(loneCopy.m_bIsDocumentColors);
    EXPECT_EQ(loneCopy.m_strAutomaticButtonLabel, CString(_T("Automatic")));
    EXPECT_EQ(loneCopy.m_clrAutomatic, RGB(0, 0, 255));
    EXPECT_TRUE(loneCopy.m_bStdColorDlg);
    EXPECT_EQ(loneCopy.GetColor(), (COLORREF)-1);

    // Now a button of the same command sits on a toolbar. Loading the same bytes again must give
    // its colour, which appears nowhere in the archive.
    CQVTPColorMenuButton* pOnBar = AddBar(PaintButton());
    pOnBar->SetColor(RGB(40, 50, 60), FALSE);
    CQVTPColorMenuButton loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetColor(), RGB(40, 50, 60));

    // A colour count the bytes cannot hold is refused: the count starts the button's own
    // fields (count, 2 colours, 6 integers, "Automatic" and two empty wide strings, colour,
    // flag).
    const size_t nOwn = 4 + 2 * 4 + 6 * 4 + (4 + 2 * 9) + 4 + 4 + 4 + 4;
    std::vector<BYTE> bad = bytes;
    // Checks that the offset lands on the count, which must read 2 for the two colours. The fields
    // add up to 74 bytes; if the stored layout changes, the test stops here instead of overwriting
    // some other field.
    ASSERT_EQ(*(const int*)(bad.data() + bad.size() - nOwn), 2);
    const int nHuge = 0x10000000;
    memcpy(bad.data() + bad.size() - nOwn, &nHuge, 4);
    CQVTPColorMenuButton victim;
    EXPECT_THROW(Load(victim, bad), CArchiveException*);
    EXPECT_EQ(victim.m_Colors.GetSize(), 0);
}

TEST_F(ColorButtonTest, StoredColumnCountsOutsideTheScreenAreRefused)
{
    for (int nField = 0; nField < 3; nField++)
        for (const StoredCount& c : kStoredCounts)
        {
            PaintButton src;
            src.m_Colors.Add(RGB(1, 2, 3));
            // The order here is columns, columns when docked vertically, rows when docked
            // horizontally; the test of the bar has the last two the other way round.
            int counts[3] = {2, 3, 4};
            counts[nField] = c.nValue;
            src.m_nColumns = counts[0];
            src.m_nVertDockColumns = counts[1];
            src.m_nHorzDockRows = counts[2];
            const std::vector<BYTE> bytes = Archived(src);
            CQVTPColorMenuButton dst; // -1, -1, -1 and no colours until a stored button is taken
            EXPECT_EQ(!c.bTaken, !!Refused(dst, bytes)) << nField << ": " << c.nValue;
            const int loaded[3] = {dst.m_nColumns, dst.m_nVertDockColumns, dst.m_nHorzDockRows};
            for (int i = 0; i < 3; i++)
                EXPECT_EQ(c.bTaken ? counts[i] : -1, loaded[i]) << nField << ": " << c.nValue;
            EXPECT_EQ(c.bTaken ? 1 : 0, dst.m_Colors.GetSize()) << nField << ": " << c.nValue;
        }
}

// The strip under the image: the bottom 5 pixels of where the image was drawn, one pixel
// lower; automatic stands for the automatic colour, a disabled button shows the bar shadow.
TEST(ColorMenuButtonStrip, ColourUnderTheImage)
{
    CQVTPToolBarImages images;
    images.SetImageSize(CSize(16, 15));
    CBitmap glyph;
    ASSERT_TRUE(glyph.CreateBitmap(16, 15, 1, 32, NULL));
    ASSERT_GE(images.AppendBitmap((HBITMAP)glyph.GetSafeHandle()), 0);

    // The background is filled with white below and none of the expected colours comes from it, so
    // a strip that was not drawn shows up as a wrong pixel.
    struct
    {
        const char* name;
        COLORREF color;
        BOOL bDisabled;
        COLORREF expect;
    } cases[] = {
        {"automatic: the automatic colour", (COLORREF)-1, FALSE, RGB(0, 0, 255)},
        {"a colour", RGB(0, 200, 0), FALSE, RGB(0, 200, 0)},
        {"disabled: the bar shadow", RGB(0, 200, 0), TRUE, qvtpGlobalData.ColorBarShadow},
    };
    for (const auto& c : cases)
    {
        CQVTPColorMenuButton button;
        button.m_nID = kPaint;
        button.m_bImage = TRUE;
        button.SetImage(0);
        button.m_clrAutomatic = RGB(0, 0, 255);
        button.SetColor(c.color, FALSE);
        if (c.bDisabled)
            button.m_nStyle |= CQVTPToolbarButton::StyleDisabled;
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
        CBitmap bmp;
        ASSERT_TRUE(bmp.CreateBitmap(40, 40, 1, 32, NULL));
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
        CQVTPImagesDrawState ds;
        // DrawButton draws the image from this list, so the sequence has to be open around it.
        ASSERT_TRUE(images.BeginDrawSequence(ds));
        button.DrawButton(&dc, CRect(0, 0, 34, 24), &images, TRUE, FALSE, FALSE);
        const CRect drawn = images.GetLastDrawRect(); // where the image went (ending the sequence clears it)
        images.EndDrawSequence(ds);
        EXPECT_EQ(drawn.Size(), CSize(16, 15)) << c.name;
        const CRect strip = button.GetStripRect();
        EXPECT_EQ(strip.left, drawn.left) << c.name;
        EXPECT_EQ(strip.right, drawn.right) << c.name;
        // The strip is 5 pixels high, from 4 above the image's bottom edge to 1 below it. If the
        // image ends at 20, the strip runs from 16 to 21 and its centre, where the pixel is read,
        // still lies over the image, so the strip must be drawn after it.
        EXPECT_EQ(strip.top, drawn.bottom - 4) << c.name;
        EXPECT_EQ(strip.bottom, drawn.bottom + 1) << c.name;
        EXPECT_EQ(dc.GetPixel(strip.CenterPoint()), c.expect) << c.name;
        // The bitmap is declared after the DC and so is destroyed before it. A bitmap still
        // selected into a DC cannot be deleted, hence the old one goes back first.
        dc.SelectObject(pOld);
    }
}

// The grid's colour item opens a colour popup of its own: the bar tells the grid the chosen
// colour, the popup closes, and the grid hears that the bar went.
TEST_F(ColorBarTest, GridOpensAColourPopupAndHearsTheChoice)
{
    Grid grid;
    ASSERT_TRUE(grid.CreateEx(0, AfxRegisterWndClass(0), _T("grid"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20),
                              &owner, 9));
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    CList<COLORREF, COLORREF> lstDoc;
    CColorPopup* pPopup = new CColorPopup(Colors(20), RGB(30, 0, 0), _T("Automatic"), NULL, NULL, lstDoc, 0, 0, 0,
                                          RGB(0, 0, 0), 0);
    // Has to come before CreateMenuWindow, which creates the bar's window: the bar needs to know
    // its grid by then.
    pPopup->GetColorBar().SetGridOwner(&grid);
    ASSERT_TRUE(pPopup->CreateMenuWindow(&grid, 100, 100, NULL));
    // The handle is taken while the popup exists. After the choice the object must not be touched,
    // and the handle alone is enough to ask whether the window is gone.
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    CQVTPColorBar& bar = pPopup->GetColorBar();
    ASSERT_NE(bar.GetSafeHwnd(), (HWND)NULL);
    // Without an other button there is no separator and no swatch either, so nothing follows the
    // cells.
    EXPECT_EQ(bar.GetCount(), 21); // automatic and 20 cells
    // The automatic button is item 0, so button 5 is palette entry 4, RGB(40, 0, 0).
    EXPECT_TRUE(bar.OnButtonClicked(bar.GetButton(5)));
    Pump();
    EXPECT_EQ(grid.chosen, std::vector<COLORREF>{RGB(40, 0, 0)});
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(grid.closed, 1);
    grid.DestroyWindow();
    owner.ShowWindow(SW_HIDE);
}
