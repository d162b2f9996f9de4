// Grid rows: layout with tree indent, expand box and frozen columns, sub-rows placed after
// their group's last descendant, expanding with multi-line sub-rows, deletion, texts, the
// caption row's refusals and the row archive.
#include "grid_fixture.h"

#include "QVTPWorkspace.h"

TEST_F(GridTest, RepositionIndentsTheTreeColumnAndKeepsFrozenColumns)
{
    AddColumns({300, 200, 250});
    CQVTPGridRow* pGroup = MakeGroup(3);
    m_grid.AddRow(pGroup);
    CQVTPGridRow* pSub = MakeRow({COleVariant(_T("a")), COleVariant(_T("b")), COleVariant(_T("c"))});
    pGroup->AddSubRow(pSub, FALSE);
    Layout();
    const int top = m_grid.GetListRect().top;
    ASSERT_EQ(0, m_grid.GetListRect().left);

    // Tree mode: the expand box (one row height) before the first column's items, plus the
    // indent of 16 per level; the row spans the total column width.
    EXPECT_EQ(CRect(0, top, 750, top + 20), pGroup->GetRect());
    EXPECT_EQ(CRect(20, top, 319, top + 20), pGroup->GetItem(0)->m_rect);
    EXPECT_EQ(CRect(320, top, 519, top + 20), pGroup->GetItem(1)->m_rect);
    EXPECT_EQ(CRect(520, top, 750, top + 20), pGroup->GetItem(2)->m_rect);
    EXPECT_EQ(CRect(36, top + 20, 319, top + 40), pSub->GetItem(0)->m_rect);
    EXPECT_EQ(0, pGroup->GetRowId());
    EXPECT_EQ(1, pSub->GetRowId());

    // Scrolled right by one line (20 pixels) with the first column frozen: the frozen column
    // stays, the others move.
    m_grid.FreezeColumns(1);
    m_grid.SendMessage(WM_HSCROLL, SB_LINERIGHT);
    ASSERT_EQ(20, m_grid.GetHorzScrollOffset());
    EXPECT_EQ(CRect(-20, top, 730, top + 20), pGroup->GetRect());
    EXPECT_EQ(CRect(20, top, 319, top + 20), pGroup->GetItem(0)->m_rect);
    EXPECT_EQ(CRect(300, top, 499, top + 20), pGroup->GetItem(1)->m_rect);
    EXPECT_EQ(CRect(500, top, 730, top + 20), pGroup->GetItem(2)->m_rect);

    // Flat mode: no indent and no expand box.
    m_grid.FreezeColumns(0);
    m_grid.SendMessage(WM_HSCROLL, SB_LEFT);
    m_grid.SetTreeMode(FALSE);
    m_grid.AdjustLayout();
    EXPECT_EQ(CRect(0, top + 20, 299, top + 40), pSub->GetItem(0)->m_rect);

    // Another tree column.
    m_grid.SetTreeMode(TRUE);
    m_grid.SetTreeColumn(1);
    m_grid.AdjustLayout();
    EXPECT_EQ(CRect(0, top + 20, 299, top + 40), pSub->GetItem(0)->m_rect);
    EXPECT_EQ(CRect(300 + 36, top + 20, 300 + 220 - 1, top + 40), pSub->GetItem(1)->m_rect);
}

TEST_F(GridTest, SubRowGoesAfterTheGroupsLastDescendant)
{
    AddColumns({100});
    CQVTPGridRow* pFirst = MakeRow({COleVariant(_T("x"))});
    CQVTPGridRow* pGroup = MakeGroup(1);
    CQVTPGridRow* pAfter = MakeRow({COleVariant(_T("y"))});
    m_grid.AddRow(pFirst);
    m_grid.AddRow(pGroup);
    m_grid.AddRow(pAfter);
    CQVTPGridRow* pA = MakeGroup(1);
    CQVTPGridRow* pB = MakeRow({COleVariant(_T("b"))});
    CQVTPGridRow* pA1 = MakeRow({COleVariant(_T("a1"))});
    ASSERT_TRUE(pGroup->AddSubRow(pA));
    ASSERT_TRUE(pGroup->AddSubRow(pB));
    ASSERT_TRUE(pA->AddSubRow(pA1));
    EXPECT_EQ(3, pGroup->GetSubRowCount(TRUE));
    EXPECT_EQ(2, pGroup->GetSubRowCount(FALSE));

    // Group id 1 + 3 descendants: the new row comes after position 4.
    CQVTPGridRow* pC = MakeRow({COleVariant(_T("c"))});
    ASSERT_TRUE(pGroup->AddSubRow(pC));
    EXPECT_EQ(5, pC->GetRowId());
    const CQVTPGridRow* expected[] = {pFirst, pGroup, pA, pA1, pB, pC, pAfter};
    ASSERT_EQ(7, m_grid.GetRowCount());
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(expected[i], m_grid.GetRow(i)) << i;
    EXPECT_EQ(pGroup, pC->GetParent());
    EXPECT_EQ(2, pA1->GetLevel());
    EXPECT_EQ(pC, pGroup->GetSubRow(2));
    EXPECT_EQ(nullptr, pGroup->GetSubRow(3));

    // A plain row takes no sub-rows and leaves the row untouched.
    CQVTPGridRow* pOrphan = MakeRow({COleVariant(_T("o"))});
    EXPECT_FALSE(pFirst->AddSubRow(pOrphan));
    EXPECT_EQ(nullptr, pOrphan->GetParent());
    EXPECT_EQ(nullptr, pOrphan->GetOwnerList());
    delete pOrphan;
}

TEST_F(GridTest, ExpandCountsTheExtraLinesAndLaysOut)
{
    AddColumns({100});
    CQVTPGridRow* pGroup = MakeGroup(1);
    CQVTPGridRow* pAfter = MakeRow({COleVariant(_T("after"))});
    m_grid.AddRow(pGroup);
    m_grid.AddRow(pAfter);
    CQVTPGridRow* pTall = m_grid.CreateMultiLineRow(3);
    CQVTPGridRow* pShort = MakeRow({COleVariant(_T("s"))});
    pGroup->AddSubRow(pTall);
    pGroup->AddSubRow(pShort);
    Layout();
    const int top = m_grid.GetListRect().top;
    EXPECT_EQ(2, m_grid.GetExtraLines());
    EXPECT_EQ(1, pGroup->m_nMultiLineSubRows);
    // Three lines high; its items word-wrap from the top.
    EXPECT_EQ(60, pTall->GetRect().Height());
    EXPECT_EQ(0x610u, pTall->GetItem(0)->m_dwFlags);
    EXPECT_EQ(top + 100, pAfter->GetRect().top);

    pGroup->Expand(FALSE);
    EXPECT_EQ(0, m_grid.GetExtraLines());
    EXPECT_TRUE(pTall->GetRect().IsRectEmpty());
    EXPECT_TRUE(pShort->GetItem(0)->m_rect.IsRectEmpty());
    EXPECT_EQ(top + 20, pAfter->GetRect().top);
    // Already collapsed: nothing changes.
    pGroup->Expand(FALSE);
    EXPECT_EQ(0, m_grid.GetExtraLines());

    pGroup->Expand(TRUE);
    EXPECT_EQ(2, m_grid.GetExtraLines());
    EXPECT_EQ(top + 100, pAfter->GetRect().top);

    // A group without sub-rows does not change state.
    CQVTPGridRow* pEmpty = MakeGroup(1);
    m_grid.AddRow(pEmpty);
    pEmpty->Expand(FALSE);
    EXPECT_TRUE(pEmpty->IsExpanded());
}

TEST_F(GridTest, DeletingAThreeLineRowLowersTheCounts)
{
    CQVTPGridRow group(CString(_T("g")));
    CQVTPGridRow* pTall = new CQVTPGridRow(0);
    pTall->SetLinesNumber(3);
    pTall->SetParentRow(&group);
    pTall->SetOwnerGrid(&m_grid);
    EXPECT_EQ(2, m_grid.GetExtraLines());
    EXPECT_EQ(1, group.m_nMultiLineSubRows);
    delete pTall;
    EXPECT_EQ(0, m_grid.GetExtraLines());
    EXPECT_EQ(0, group.m_nMultiLineSubRows);
}

TEST_F(GridTest, RowTexts)
{
    AddColumns({100, 100, 100});
    CQVTPGridRow* pRow = MakeRow({COleVariant(_T("a")), COleVariant((long)5), COleVariant(2.5)});
    m_grid.AddRow(pRow);
    EXPECT_STREQ(_T("a, 5, 2.50"), pRow->GetItemsText());
    CQVTPGridRow empty(0);
    EXPECT_STREQ(_T("There is no items in this row."), empty.GetItemsText());
    EXPECT_STREQ(_T(""), pRow->GetName());
    CQVTPGridRow group(CString(_T("ignored")));
    EXPECT_STREQ(_T("Group"), group.GetName());
    CQVTPGridCaptionRow caption(_T("Section"));
    EXPECT_STREQ(_T("Section"), caption.GetName());
    EXPECT_FALSE(caption.IsGroup());
}

TEST_F(GridTest, CaptionRowRefusesEditingTypingAndSelection)
{
    AddColumns({100});
    CQVTPGridCaptionRow* pCaption = new CQVTPGridCaptionRow(_T("Section"));
    m_grid.AddRow(pCaption);
    Layout();
    CPoint pt = pCaption->GetRect().CenterPoint();
    EXPECT_FALSE(pCaption->OnEdit(&pt));
    EXPECT_FALSE(pCaption->OnEdit(NULL));
    EXPECT_FALSE(pCaption->PushChar(_T('a')));
    EXPECT_FALSE(pCaption->CanSelect());
    EXPECT_FALSE(m_grid.EditItem(pCaption));
    EXPECT_FALSE(m_grid.IsEditing());
}

TEST_F(GridTest, ReplaceItemAndOutOfRangeColumns)
{
    AddColumns({100, 100});
    CQVTPGridRow* pRow = MakeRow({COleVariant(_T("a")), COleVariant(_T("b"))});
    m_grid.AddRow(pRow);
    Layout();
    CQVTPGridItem* pNew = new CQVTPGridItem(COleVariant(_T("new")));
    EXPECT_FALSE(pRow->ReplaceItem(2, pNew));
    EXPECT_FALSE(pRow->ReplaceItem(-1, pNew));
    m_grid.SetCurSel(pRow, pRow->GetItem(1));
    ASSERT_TRUE(pRow->ReplaceItem(1, pNew, FALSE, TRUE));
    EXPECT_EQ(pNew, pRow->GetItem(1));
    EXPECT_EQ(pRow, pNew->GetParentRow());
    EXPECT_EQ(1, pNew->m_nIdColumn);
    EXPECT_EQ(pNew, m_grid.GetCurrentItem());
    EXPECT_EQ(pRow->GetItem(0)->m_rect.right + 1, pNew->m_rect.left);
    // A read-only item is not replaced; inside the range the grid decides.
    CQVTPGridItem other(COleVariant(_T("o")));
    EXPECT_TRUE(pRow->CanReplaceItem(0, &other));
    pRow->GetItem(0)->m_bReadOnly = TRUE;
    EXPECT_FALSE(pRow->CanReplaceItem(0, &other));
}

namespace
{
// Writes a row with three lines, then a marker; reads it back into a fresh row and the marker.
void RoundTrip(CQVTPGridRow& source, CQVTPGridRow& target, DWORD& dwMarker)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
        ar << (DWORD)0xFEEDF00D;
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    target.Serialize(ar);
    ar >> dwMarker;
}
} // namespace

TEST(GridRowArchive, LinesAreReadWithAndWithoutAWorkspace)
{
    CQVTPGridRow source(0, 0x1234);
    source.SetGroup(TRUE);
    source.m_bEnabled = FALSE;
    source.m_bRowFlag = FALSE;
    source.m_dwRowStyle = 0x100;
    source.SetLinesNumber(3);

    for (int withWorkspace = 0; withWorkspace < 2; withWorkspace++)
    {
        CQVTPWorkspace* pWorkspace = NULL;
        if (withWorkspace)
        {
            pWorkspace = new CQVTPWorkspace;
            pWorkspace->m_iSavedVersionMajor = 22;
            pWorkspace->m_iSavedVersionMinor = 10;
            ASSERT_GT(pWorkspace->GetStateVersion(), 0x18000);
        }
        ASSERT_EQ(pWorkspace, QVTPGetWorkspace());
        CQVTPGridRow target;
        DWORD dwMarker = 0;
        RoundTrip(source, target, dwMarker);
        // Every later field of the archive is read in its place.
        EXPECT_EQ(0xFEEDF00Du, dwMarker) << withWorkspace;
        EXPECT_EQ(3, target.GetLinesNumber()) << withWorkspace;
        EXPECT_EQ(0x1234u, target.m_dwData);
        EXPECT_TRUE(target.IsGroup());
        EXPECT_FALSE(target.m_bEnabled);
        EXPECT_FALSE(target.m_bRowFlag);
        EXPECT_EQ(0x100u, target.m_dwRowStyle);
        delete pWorkspace;
    }

    // The caption row appends its caption.
    CQVTPGridCaptionRow caption(_T("Rolling stand 3"));
    CQVTPGridCaptionRow captionCopy;
    DWORD dwMarker = 0;
    RoundTrip(caption, captionCopy, dwMarker);
    EXPECT_EQ(0xFEEDF00Du, dwMarker);
    EXPECT_STREQ(_T("Rolling stand 3"), captionCopy.GetName());
}

TEST(GridRowArchive, LineCountsNoWindowCanShowAreRefused)
{
    // data, isGroup, enabled, rowFlag, rowStyle, lines: six 32-bit values.
    struct Case
    {
        int nLines;
        bool bTaken;
    } cases[] = {
        {1, true}, {4095, true}, // 4095 lines of 8 pixels still fit a window's 32767
        {0, false}, {-1, false}, {4096, false}, {0x7FFFFFFF, false}, {(int)0x80000000, false},
    };
    for (const Case& c : cases)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << (DWORD)0x55 << (BOOL)FALSE << (BOOL)TRUE << (BOOL)TRUE << (DWORD)0 << c.nLines;
        }
        file.SeekToBegin();
        CQVTPGridRow target(0, 0x11);
        BOOL bRefused = FALSE;
        try
        {
            CArchive ar(&file, CArchive::load);
            target.Serialize(ar);
        }
        catch (CArchiveException* e)
        {
            bRefused = TRUE;
            e->Delete();
        }
        EXPECT_EQ(!c.bTaken, !!bRefused) << c.nLines;
        // A refused row is left as it was.
        EXPECT_EQ(c.bTaken ? c.nLines : 1, target.GetLinesNumber()) << c.nLines;
        EXPECT_EQ(c.bTaken ? 0x55u : 0x11u, target.m_dwData) << c.nLines;
    }
}
