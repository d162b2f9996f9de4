// The grid as a user drives it, through window messages on a hidden grid: the wheel, the page
// and end keys, Shift and Ctrl row selection, the header divider that resizes a column, the
// header click that tells the owner, only the visible rows laid out among 10,000, and the sort
// mark of the XP family pointing the way the owner sorted.
#include "grid_fixture.h"

#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager2003.h"
#include "QVTPVisualManagerXP.h"

#include <vector>

namespace
{
void SetKey(int vk, bool down)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[vk] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// The owner of a grid: records the header clicks it is told of.
class CClickOwner : public CWnd
{
public:
    std::vector<std::pair<int, LPARAM>> clicks;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTM_GRID_COLUMN_CLICK)
        {
            clicks.push_back({(int)wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class GridInput : public GridTest
{
protected:
    void TearDown() override
    {
        SetKey(VK_SHIFT, false);
        SetKey(VK_CONTROL, false);
        GridTest::TearDown();
    }
    // nRows rows of one number column, laid out.
    void Fill(int nRows)
    {
        AddColumns({100, 100});
        m_grid.SetTreeMode(FALSE);
        for (int i = 0; i < nRows; i++)
            m_grid.AddRow(MakeRow({COleVariant((long)i), COleVariant((long)(2 * i))}), FALSE);
        Layout();
    }
    int TopRowShown()
    {
        CQVTPGridRow* pRow = m_grid.HitTest(CPoint(50, m_grid.GetListRect().top + 1));
        return pRow != nullptr ? pRow->GetRowId() : -1;
    }
    void Wheel(int nDelta) { m_grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)nDelta), MAKELPARAM(10, 10)); }
    void Key(UINT vk) { m_grid.SendMessage(WM_KEYDOWN, vk, 0); }
    void ClickRow(int nRow, UINT flags = 0)
    {
        m_grid.EnsureVisible(m_grid.GetRow(nRow));
        const CPoint pt = m_grid.GetRow(nRow)->GetItem(0)->m_rect.CenterPoint();
        m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(pt.x, pt.y));
        m_grid.SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(pt.x, pt.y));
    }
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (int i = 0; i < m_grid.GetRowCount(); i++)
            if (m_grid.GetRow(i)->m_bSelected && m_grid.GetRow(i)->GetItem(1)->m_bIsSelected)
                rows.push_back(i);
        return rows;
    }
    int Current() { return m_grid.GetCurrentRow() != nullptr ? m_grid.GetCurrentRow()->GetRowId() : -1; }
};
} // namespace

// A notch (120) scrolls three rows of 20 pixels; smaller deltas add up to a notch.
TEST_F(GridInput, WheelNotchScrollsThreeRows)
{
    Fill(100);
    ASSERT_EQ(0, TopRowShown());
    Wheel(-120);
    EXPECT_EQ(60, m_grid.GetVertScrollOffset());
    EXPECT_EQ(3, TopRowShown());
    Wheel(-60);
    EXPECT_EQ(60, m_grid.GetVertScrollOffset()) << "half a notch does not scroll yet";
    Wheel(-60);
    EXPECT_EQ(120, m_grid.GetVertScrollOffset());
    Wheel(-240);
    EXPECT_EQ(240, m_grid.GetVertScrollOffset());
    EXPECT_EQ(12, TopRowShown());
    Wheel(360);
    EXPECT_EQ(60, m_grid.GetVertScrollOffset());
    Wheel(1200);
    EXPECT_EQ(0, m_grid.GetVertScrollOffset()) << "stops at the first row";
}

// Page keys move by the rows that fit in the list less one; Home and End go to the first and
// last row and scroll it into view.
TEST_F(GridInput, PageHomeAndEndKeysMoveTheCurrentRow)
{
    Fill(100);
    const int nPage = m_grid.GetListRect().Height() / kRowHeight - 1;
    ASSERT_GT(nPage, 5);
    ClickRow(0);
    struct
    {
        UINT vk;
        int nExpect;
    } steps[] = {{VK_NEXT, nPage},         {VK_NEXT, 2 * nPage}, {VK_PRIOR, nPage}, {VK_END, 99},
                 {VK_NEXT, 99},            {VK_PRIOR, 99 - nPage}, {VK_HOME, 0},    {VK_PRIOR, 0},
                 {VK_DOWN, 1},             {VK_UP, 0}};
    for (const auto& step : steps)
    {
        Key(step.vk);
        EXPECT_EQ(step.nExpect, Current()) << "key " << step.vk;
        const CRect rect = m_grid.GetRow(step.nExpect)->GetRect();
        EXPECT_TRUE(rect.top >= m_grid.GetListRect().top && rect.bottom <= m_grid.GetListRect().bottom)
            << "row " << step.nExpect << " in view";
    }
}

// Shift extends from the row clicked last (with the mouse or the arrows), Ctrl adds or removes
// one row; a plain click gives the selection up.
TEST_F(GridInput, ShiftAndCtrlSelectWholeRows)
{
    Fill(20);
    ClickRow(2);
    ClickRow(5, MK_SHIFT);
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5}), SelectedRows());
    EXPECT_EQ(5, Current());
    ClickRow(8, MK_CONTROL);
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5, 8}), SelectedRows());
    ClickRow(3, MK_CONTROL);
    EXPECT_EQ((std::vector<int>{2, 4, 5, 8}), SelectedRows());
    EXPECT_EQ(3, Current());
    // Shift with the arrow keys: from the anchor (row 3) down two rows.
    SetKey(VK_SHIFT, true);
    Key(VK_DOWN);
    Key(VK_DOWN);
    SetKey(VK_SHIFT, false);
    EXPECT_EQ((std::vector<int>{3, 4, 5}), SelectedRows());
    EXPECT_EQ(5, Current());
    ClickRow(10);
    EXPECT_EQ(std::vector<int>{}, SelectedRows());
    EXPECT_TRUE(m_grid.GetSelectionRanges().IsEmpty());
    // Shift+click upwards from the new anchor.
    ClickRow(7, MK_SHIFT);
    EXPECT_EQ((std::vector<int>{7, 8, 9, 10}), SelectedRows());
}

// Rows far below the view are selected too, and a plain click deselects them again.
TEST_F(GridInput, ShiftSelectionReachesRowsOutOfView)
{
    Fill(300);
    ClickRow(0);
    ClickRow(299, MK_SHIFT); // scrolled into view first: row 0 goes out of it
    EXPECT_TRUE(m_grid.GetRow(0)->GetRect().IsRectEmpty());
    EXPECT_EQ(300u, SelectedRows().size());
    Key(VK_HOME);
    ClickRow(1);
    EXPECT_EQ(std::vector<int>{}, SelectedRows());
}

// The divider at a column's right edge (3 pixels either side) takes a drag that sets the
// column's width; the cells follow.
TEST_F(GridInput, HeaderDividerDragResizesTheColumn)
{
    Fill(5);
    const int yHeader = m_grid.GetListRect().top / 2;
    BOOL bDivider = FALSE;
    EXPECT_EQ(0, m_grid.HitTestHeader(CPoint(50, yHeader), &bDivider));
    EXPECT_FALSE(bDivider);
    EXPECT_EQ(0, m_grid.HitTestHeader(CPoint(98, yHeader), &bDivider));
    EXPECT_TRUE(bDivider);
    EXPECT_EQ(0, m_grid.HitTestHeader(CPoint(102, yHeader), &bDivider)) << "just right of the edge";
    EXPECT_TRUE(bDivider);
    EXPECT_EQ(1, m_grid.HitTestHeader(CPoint(104, yHeader), &bDivider));
    EXPECT_FALSE(bDivider);

    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(99, yHeader));
    m_grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(139, yHeader));
    m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(139, yHeader));
    EXPECT_EQ(140, m_grid.GetColumnsInfo().GetColumnWidth(0));
    EXPECT_EQ(140, m_grid.GetRow(0)->GetItem(1)->m_rect.left);
    // Never narrower than the least width.
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(139, yHeader));
    m_grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, yHeader));
    m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, yHeader));
    EXPECT_EQ((int)CQVTPGridCtrl::MinColumnWidth, m_grid.GetColumnsInfo().GetColumnWidth(0));
    // A move without the button after the drag changes nothing.
    m_grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(200, yHeader));
    EXPECT_EQ((int)CQVTPGridCtrl::MinColumnWidth, m_grid.GetColumnsInfo().GetColumnWidth(0));
}

// A header click tells the owner the column and the grid; the mark changes only when the owner
// sets the sort column.
TEST_F(GridInput, HeaderClickTellsTheOwnerWhoSetsTheMark)
{
    CClickOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T("owner"), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    m_grid.SetOwner(&owner);
    Fill(5);
    const int yHeader = m_grid.GetListRect().top / 2;
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, yHeader));
    m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, yHeader));
    ASSERT_EQ(1u, owner.clicks.size());
    EXPECT_EQ(1, owner.clicks[0].first);
    EXPECT_EQ((LPARAM)&m_grid, owner.clicks[0].second);
    EXPECT_EQ(0, m_grid.GetColumnsInfo().GetColumnState(1));
    m_grid.SetSortColumn(1, FALSE);
    EXPECT_EQ(-1, m_grid.GetColumnsInfo().GetColumnState(1));
    // A click on the divider resizes and tells nobody.
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, yHeader));
    m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, yHeader));
    EXPECT_EQ(1u, owner.clicks.size());
    m_grid.SetOwner(NULL);
    owner.DestroyWindow();
}

// Among 10,000 rows only the rows in view carry rectangles; scrolling to the middle lays out the
// rows there, and the total height is every row's.
TEST_F(GridInput, OnlyTheRowsInViewAreLaidOut)
{
    Fill(10000);
    const int nInView = (m_grid.GetListRect().Height() + kRowHeight - 1) / kRowHeight;
    auto laidOut = [&] {
        int n = 0;
        for (int i = 0; i < m_grid.GetRowCount(); i++)
            n += !m_grid.GetRow(i)->GetRect().IsRectEmpty();
        return n;
    };
    EXPECT_EQ(nInView, laidOut());
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE};
    m_grid.GetScrollInfo(SB_VERT, &si);
    EXPECT_EQ(10000 * kRowHeight - 1, si.nMax);
    m_grid.SelectItem(CQVTPGridItemID(5000, 0));
    EXPECT_LE(laidOut(), nInView + 1);
    const CRect rect = m_grid.GetRow(5000)->GetRect();
    EXPECT_GE(rect.top, m_grid.GetListRect().top);
    EXPECT_LE(rect.bottom, m_grid.GetListRect().bottom);
    EXPECT_TRUE(m_grid.GetRow(0)->GetRect().IsRectEmpty());
    EXPECT_EQ(m_grid.GetRow(5000), m_grid.HitTest(rect.CenterPoint()));
    Key(VK_DOWN);
    EXPECT_EQ(5001, Current());
}

// The XP family's sort mark points up for ascending and down for descending.
TEST(GridSortMark, XpFamilyPointsTheWayTheOwnerSorted)
{
    CWindowDC dcScreen(NULL);
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CQVTPVisualManagerXP), RUNTIME_CLASS(CQVTPVisualManager2003)})
    {
        CQVTPVisualManager::SetDefaultManager(pClass);
        for (BOOL bAscending : {TRUE, FALSE})
        {
            CDC mem;
            mem.CreateCompatibleDC(&dcScreen);
            CBitmap bmp;
            bmp.CreateCompatibleBitmap(&dcScreen, 20, 20);
            CBitmap* pOld = mem.SelectObject(&bmp);
            mem.FillSolidRect(0, 0, 20, 20, RGB(255, 0, 255));
            CQVTPVisualManager::GetInstance()->OnDrawGridSortArrow(NULL, &mem, CRect(2, 2, 12, 12), bAscending);
            auto inked = [&](int y) {
                int n = 0;
                for (int x = 0; x < 20; x++)
                    n += mem.GetPixel(x, y) != RGB(255, 0, 255);
                return n;
            };
            const int nTop = inked(3), nBottom = inked(10);
            mem.SelectObject(pOld);
            if (bAscending)
                EXPECT_LT(nTop, nBottom) << pClass->m_lpszClassName << ": ascending narrows to the top";
            else
                EXPECT_GT(nTop, nBottom) << pClass->m_lpszClassName << ": descending narrows to the bottom";
        }
    }
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
}

// The pointer over a cell whose text is cut off gives the tip the whole text; over a cell
// that shows its whole text the tip has none.
TEST_F(GridInput, CutOffCellsGiveTheirWholeTextToTheTip)
{
    AddColumns({60, 200});
    m_grid.SetTreeMode(FALSE);
    const CString strLong = _T("Coil 2024-117, second pass, edge cracks");
    m_grid.AddRow(MakeRow({COleVariant(strLong), COleVariant(_T("passed"))}));
    Layout();
    m_grid.SendMessage(WM_PAINT); // the cells learn whether their text fits
    CQVTPGridRow* pRow = m_grid.GetRow(0);
    struct
    {
        int nColumn;
        CString strTip;
    } cases[] = {{0, strLong}, {1, CString()}, {0, strLong}};
    for (const auto& c : cases)
    {
        const CPoint pt = pRow->GetItem(c.nColumn)->m_rect.CenterPoint();
        m_grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(pRow->GetItem(c.nColumn), m_grid.GetTipItem());
        CString strText;
        m_grid.GetValueTip().GetText(strText, &m_grid, 1);
        EXPECT_EQ(c.strTip, strText) << "column " << c.nColumn;
    }
    // Off the cells: no tip item.
    m_grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(500, 300));
    EXPECT_EQ(nullptr, m_grid.GetTipItem());
}
