// The undo button: the counting label, the rows drawn chosen down to the hovered one, the
// measured row width and the chosen number of actions.
#include "ribbon_elements_bar.h"
#include "ribbon_fixture.h"
#include "ribbon_theme_swap.h"

#include "QVTPRibbonUndoButton.h"

namespace
{
// The command ID each undo button here is built with; the recorder must see exactly this value
// when the command part is clicked.
const UINT kCmd = 3401;

// Records whether each undo row was filled as highlighted.
class RowRecordingTheme : public SwappedTheme
{
public:
    // Each fill pushes one entry to both vectors, so index i in either of them stands for the i-th
    // row filled since the theme was made.
    COLORREF OnFillRibbonButton(CDC*, CQVTPRibbonButton* pButton) override
    {
        highlighted.push_back(pButton->IsHighlighted() != FALSE);
        checked.push_back(pButton->IsChecked() != 0);
        return (COLORREF)-1;
    }
    std::vector<bool> highlighted, checked;
};
} // namespace

class RibbonUndoTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        m_undo.reset(new CQVTPRibbonUndoButton(kCmd, _T("Undo")));
        // The order fixes the row numbers the tests use: "Typing" is row 0 and "Move" is row 4.
        for (LPCTSTR lpsz : {_T("Typing"), _T("Paste"), _T("Delete"), _T("Format"), _T("Move")})
            m_undo->AddUndoAction(lpsz);
    }
    std::unique_ptr<CQVTPRibbonUndoButton> m_undo;
};

TEST_F(RibbonUndoTest, TheLabelCountsTheActionsDownToTheHoveredRow)
{
    EXPECT_EQ(m_undo->GetItemCount(), 5);
    EXPECT_EQ(m_undo->GetActionCount(), 5);
    ASSERT_NE(m_undo->GetLabelRow(), nullptr);
    EXPECT_EQ(m_undo->GetLabelRow()->GetText(), CString(_T("Cancel")));
    // The label row is the last sub-item, under the list.
    EXPECT_EQ(m_undo->GetSubItem(m_undo->GetSubItemCount() - 1), m_undo->GetLabelRow());

    m_undo->m_bIsDroppedDown = TRUE; // as while the drop-down is open
    struct Case
    {
        int nHovered;
        LPCTSTR lpszLabel;
        int nChosen;
    };
    // Hovering row n chooses n + 1 actions, so row 2 gives 3, and row 0 needs the singular label.
    // With -1 no row is hovered and the label falls back to "Cancel". The case with row 4 must
    // stay last, because the closed check below expects its 5 to be left over.
    const Case cases[] = {{2, _T("Undo 3 Actions"), 3}, {0, _T("Undo 1 Action"), 1}, {-1, _T("Cancel"), 0},
                          {4, _T("Undo 5 Actions"), 5}};
    for (const Case& c : cases)
    {
        m_undo->NotifyHighlightListItem(c.nHovered);
        EXPECT_EQ(m_undo->GetLabelRow()->GetText(), CString(c.lpszLabel)) << c.nHovered;
        EXPECT_EQ(m_undo->GetActionNumber(), c.nChosen) << c.nHovered;
    }
    // Closed: hovering changes nothing.
    m_undo->m_bIsDroppedDown = FALSE;
    // Were the hover taken, row 1 would change the number to 2.
    m_undo->NotifyHighlightListItem(1);
    EXPECT_EQ(m_undo->GetActionNumber(), 5);
}

TEST_F(RibbonUndoTest, RowsDownToTheHoveredOneAreDrawnChosenAndNeverChecked)
{
    m_undo->m_bIsDroppedDown = TRUE;
    m_undo->NotifyHighlightListItem(2);
    CObArray arElements;
    m_undo->GetMenuElements(arElements);
    RowRecordingTheme theme;
    for (int i = 0; i < 5; i++)
    {
        CQVTPRibbonPaletteIcon* pRow = m_undo->FindIcon(i);
        ASSERT_NE(pRow, nullptr);
        // The row is marked checked beforehand so that both halves show: the fill must see it
        // unchecked, and after DrawIcon the mark must be 1 again.
        pRow->m_nChecked = 1;
        m_undo->DrawIcon(&m_dc, CRect(0, 20 * i, 100, 20 * i + 20), i, pRow, (COLORREF)-1);
        EXPECT_EQ(pRow->IsChecked(), 1); // restored
    }
    EXPECT_EQ(theme.highlighted, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(theme.checked, (std::vector<bool>(5, false)));
    // An index without a name draws nothing.
    m_undo->DrawIcon(&m_dc, CRect(0, 0, 100, 20), 5, m_undo->FindIcon(4), (COLORREF)-1);
    // The five names end at index 4, so the call with index 5 must leave the count where the loop
    // left it, although it was given an existing row.
    EXPECT_EQ(theme.highlighted.size(), 5u);
}

TEST_F(RibbonUndoTest, ShortNamesGetRowsAsWideAsTheFormatStringPlusTen)
{
    ListRibbonBar bar;
    ASSERT_TRUE(bar.CreateHidden());
    CQVTPRibbonUndoButton undo(kCmd, _T("Undo"));
    undo.AddUndoAction(_T("a"));
    undo.AddUndoAction(_T("bb"));
    bar.Add(&undo);
    undo.OnShowPopupMenu();
    CClientDC dc(&bar);
    const int cxFormat = dc.GetTextExtent(CString(_T("Undo %d Actions"))).cx;
    // The raw format string, with its "%d", must be wider than the finished label, or the next
    // check could not tell which of the two was measured.
    ASSERT_GT(cxFormat, dc.GetTextExtent(CString(_T("Undo 1 Action"))).cx);
    EXPECT_EQ(undo.GetItemImageSize(), CSize(cxFormat + 10, dc.GetTextExtent(CString(_T("bb"))).cy));
    EXPECT_EQ(undo.GetActionNumber(), -1);
    // Measured once: a longer name later keeps the size.
    undo.AddUndoAction(_T("A much longer action name than the format string"));
    undo.OnShowPopupMenu();
    EXPECT_EQ(undo.GetItemImageSize().cx, cxFormat + 10);
    bar.DestroyWindow();
}

TEST_F(RibbonUndoTest, TheCommandPartChoosesOneActionAndTheLabelRowOnlyCloses)
{
    CommandRecorder recorder;
    ASSERT_TRUE(recorder.CreateHidden());
    m_undo->m_pCommandTarget = &recorder;
    m_undo->m_bIsDroppedDown = TRUE;
    m_undo->NotifyHighlightListItem(3);
    m_undo->m_bIsDroppedDown = FALSE;
    // Hovering row 3 has left 4 actions chosen, so the -1 expected next shows that the click
    // replaces that choice.
    m_undo->OnClick(CPoint(0, 0));
    EXPECT_EQ(m_undo->GetActionNumber(), -1);
    EXPECT_EQ(recorder.commands, std::vector<UINT>{kCmd});

    EXPECT_TRUE(m_undo->OnClickMenuItem(m_undo->GetLabelRow()));
    // The copy is another object than the label row, so a comparison of pointers alone would not
    // recognise it.
    CQVTPBaseRibbonElement* pLabelCopy = m_undo->GetLabelRow()->CreateCopy();
    EXPECT_TRUE(m_undo->OnClickMenuItem(pLabelCopy));
    delete pLabelCopy;
    CQVTPRibbonButton other(9, _T("x"));
    EXPECT_FALSE(m_undo->OnClickMenuItem(&other));
    // Still the one command from OnClick: none of the three item clicks sent another.
    EXPECT_EQ(recorder.commands.size(), 1u);

    // A copy keeps the names and finds its own label row.
    std::unique_ptr<CQVTPBaseRibbonElement> pCopy(m_undo->CreateCopy());
    CQVTPRibbonUndoButton* pUndoCopy = DYNAMIC_DOWNCAST(CQVTPRibbonUndoButton, pCopy.get());
    ASSERT_NE(pUndoCopy, nullptr);
    EXPECT_EQ(pUndoCopy->GetActionCount(), 5);
    ASSERT_NE(pUndoCopy->GetLabelRow(), nullptr);
    // A pointer carried over from the original would lead into the other button's sub-items.
    EXPECT_NE(pUndoCopy->GetLabelRow(), m_undo->GetLabelRow());
    recorder.DestroyWindow();
}
