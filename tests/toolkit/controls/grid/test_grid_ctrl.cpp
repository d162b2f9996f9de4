// The grid window's members: finding rows in tree, flat and virtual modes, the virtual row
// cache, range selection inside a row, the posted layout message, the cell text routine,
// printing pages into a memory DC, icon sets and data-bar colours by column, the row header,
// and the check, colour (with its popup) and date-time cells inside a grid.
#include "grid_fixture.h"

#include <afxcmn.h>

#include "QVTPColorBar.h"
#include "QVTPColorMenuButton.h"
#include "QVTPDateTimeCtrl.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"

#include <vector>

TEST_F(GridTest, FindRowByIdInTreeAndFlatModes)
{
    AddColumns({100});
    CQVTPGridRow* pGroup = MakeGroup(1);
    CQVTPGridRow* pTop = MakeRow({COleVariant(_T("t"))});
    m_grid.AddRow(pGroup);
    m_grid.AddRow(pTop);
    CQVTPGridRow* pSub = MakeRow({COleVariant(_T("s"))});
    pGroup->AddSubRow(pSub);
    Layout();
    // Ids are the positions of the last layout: group 0, its sub-row 1, the next top row 2.
    EXPECT_EQ(pGroup, m_grid.FindRowById(0));
    EXPECT_EQ(pSub, m_grid.FindRowById(1));
    EXPECT_EQ(pTop, m_grid.FindRowById(2));
    EXPECT_EQ(nullptr, m_grid.FindRowById(3));
    EXPECT_EQ(nullptr, m_grid.FindRowById(-1));
    // A collapsed sub-row keeps its id and is still found.
    pGroup->Expand(FALSE);
    EXPECT_EQ(pSub, m_grid.FindRowById(1));

    m_grid.SetTreeMode(FALSE);
    m_grid.AdjustLayout();
    EXPECT_EQ(pSub, m_grid.FindRowById(1));
    EXPECT_EQ(pTop, m_grid.FindRowById(2));
    EXPECT_EQ(nullptr, m_grid.FindRowById(3));
}

namespace
{
std::vector<int> g_created;

CQVTPGridRow* MakeVirtualRow(CQVTPGridCtrl*, int nIndex, LPARAM)
{
    g_created.push_back(nIndex);
    CQVTPGridRow* pRow = new CQVTPGridRow(1);
    pRow->AddItem(new CQVTPGridItem(COleVariant((long)(nIndex * 10))));
    return pRow;
}
} // namespace

TEST_F(GridTest, VirtualRowsComeFromTheCacheWithinItsPageLimit)
{
    AddColumns({100});
    m_grid.EnableVirtualMode(MakeVirtualRow);
    m_grid.SetVirtualCachePages(10, 3);
    m_grid.SetVirtualRows(1000);
    g_created.clear();

    CQVTPGridRow* pRow = m_grid.FindRowById(57);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(57, pRow->GetRowId());
    EXPECT_STREQ(_T("570"), pRow->GetItem(0)->FormatValue());
    EXPECT_EQ(pRow, m_grid.FindRowById(57)); // cached: made once
    EXPECT_EQ(std::vector<int>({57}), g_created);
    EXPECT_EQ(nullptr, m_grid.FindRowById(-4));

    // Four pages with a limit of three: the oldest page not used since goes.
    g_created.clear();
    m_grid.SetVirtualCachePages(10, 3);
    for (int i : {0, 10, 20, 30})
        ASSERT_NE(nullptr, m_grid.FindRowById(i));
    EXPECT_EQ(3, m_grid.GetCachePageCount());
    EXPECT_EQ(3, m_grid.GetCachedRowCount());
    // A page used since it was made survives the next trim; an unused one goes.
    m_grid.FindRowById(10);
    m_grid.FindRowById(40);
    EXPECT_EQ(3, m_grid.GetCachePageCount());
    g_created.clear();
    m_grid.FindRowById(10);
    m_grid.FindRowById(40);
    EXPECT_TRUE(g_created.empty());
    m_grid.FindRowById(20);
    EXPECT_EQ(std::vector<int>({20}), g_created);

    // Rows cannot be inserted in virtual mode.
    CQVTPGridRow* pOther = new CQVTPGridRow(1);
    EXPECT_EQ(-1, m_grid.InsertRowAfter(0, pOther));
    EXPECT_EQ(nullptr, pOther->GetOwnerList());
    delete pOther;

    // A new row inside a selection range is selected at once.
    m_grid.AddSelectionRange(CQVTPGridRange(0, 500, 0, 510));
    CQVTPGridRow* pSelected = m_grid.FindRowById(505);
    ASSERT_NE(nullptr, pSelected);
    EXPECT_TRUE(pSelected->GetItem(0)->m_bIsSelected);
    EXPECT_TRUE(pSelected->m_bSelected);
    EXPECT_FALSE(m_grid.FindRowById(520)->m_bSelected);
}

// Rows scrolled out of view stay in the cache without a place on the screen: the point at the
// top of the rows hits the row now shown there, not the one shown there before.
TEST_F(GridTest, VirtualRowsScrolledAwayLoseTheirPlace)
{
    AddColumns({100});
    m_grid.SetTreeMode(FALSE);
    m_grid.EnableVirtualMode(MakeVirtualRow);
    m_grid.SetVirtualRows(100);
    Layout();
    CQVTPGridRow* pFirst = m_grid.FindRowById(0);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_FALSE(pFirst->GetRect().IsRectEmpty());
    for (int i = 0; i < 3; i++)
        m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_TRUE(pFirst->GetRect().IsRectEmpty());
    EXPECT_TRUE(pFirst->GetItem(0)->m_rect.IsRectEmpty());
    const CPoint pt(50, m_grid.GetListRect().top + 5);
    CQVTPGridRow* pHit = m_grid.HitTest(pt);
    ASSERT_NE(nullptr, pHit);
    EXPECT_EQ(3, pHit->GetRowId());
}

TEST_F(GridTest, TrimmingNeverFreesTheRowJustMade)
{
    AddColumns({100});
    m_grid.EnableVirtualMode(MakeVirtualRow);
    m_grid.SetVirtualCachePages(10, 1);
    m_grid.SetVirtualRows(100);
    ASSERT_NE(nullptr, m_grid.FindRowById(0));
    // One page allowed: the new page of row 10 pushes the used page of row 0 out, not itself.
    CQVTPGridRow* pRow = m_grid.FindRowById(10);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(1, m_grid.GetCachePageCount());
    EXPECT_EQ(10, pRow->GetRowId());
    EXPECT_STREQ(_T("100"), pRow->GetItem(0)->FormatValue());
    g_created.clear();
    EXPECT_EQ(pRow, m_grid.FindRowById(10));
    EXPECT_TRUE(g_created.empty());
}

TEST_F(GridTest, SelectRangeInRowFollowsTheDisplayOrder)
{
    AddColumns({50, 50, 50, 50, 50});
    CQVTPGridRow* pRow = MakeRow({COleVariant(_T("0")), COleVariant(_T("1")), COleVariant(_T("2")),
                                  COleVariant(_T("3")), COleVariant(_T("4"))});
    m_grid.AddRow(pRow);
    const int order[] = {4, 3, 2, 1, 0};
    ASSERT_TRUE(m_grid.GetColumnsInfo().SetColumnOrderArray(5, order));
    Layout();
    auto selected = [&]() {
        CString s;
        for (int i = 0; i < 5; i++)
            s += pRow->GetItem(i)->m_bIsSelected ? _T('x') : _T('.');
        return s;
    };
    // From column 3 to column 1 in display order 4 3 2 1 0.
    m_grid.SelectRangeInRow(pRow, CQVTPGridRange(3, 0, 1, 0), TRUE, TRUE);
    EXPECT_STREQ(_T(".xxx."), selected());
    EXPECT_TRUE(pRow->m_bSelected);
    m_grid.SelectRangeInRow(pRow, CQVTPGridRange(3, 0, 1, 0), FALSE, TRUE);
    EXPECT_STREQ(_T("....."), selected());
    EXPECT_FALSE(pRow->m_bSelected);
    // One column.
    m_grid.SelectRangeInRow(pRow, CQVTPGridRange(2, 0, 2, 0), TRUE, FALSE);
    EXPECT_STREQ(_T("..x.."), selected());

    // A caption row cannot be selected: its flag stays clear.
    CQVTPGridCaptionRow caption(_T("c"));
    m_grid.SelectRangeInRow(&caption, CQVTPGridRange(0, 0, 4, 0), TRUE, FALSE);
    EXPECT_FALSE(caption.m_bSelected);
}

TEST_F(GridTest, AddingRowsPostsOneLayoutMessage)
{
    AddColumns({100});
    PumpMessages();
    for (int i = 0; i < 3; i++)
        m_grid.AddRow(MakeRow({COleVariant((long)i)}));
    EXPECT_TRUE(m_grid.IsLayoutMessagePending());
    EXPECT_TRUE(m_grid.IsRebuildPending());
    int nPosted = 0;
    MSG msg;
    while (::PeekMessage(&msg, m_grid.GetSafeHwnd(), QVTM_GRID_ADJUST_LAYOUT, QVTM_GRID_ADJUST_LAYOUT, PM_REMOVE))
    {
        nPosted++;
        ::DispatchMessage(&msg);
    }
    EXPECT_EQ(1, nPosted);
    EXPECT_FALSE(m_grid.IsLayoutMessagePending());
    EXPECT_FALSE(m_grid.IsRebuildPending());
    // The message laid the rows out.
    EXPECT_EQ(m_grid.GetListRect().top + 40, m_grid.GetRow(2)->GetRect().top);
    // Without recalculation nothing is posted.
    m_grid.AddRow(MakeRow({COleVariant((long)9)}), FALSE);
    EXPECT_FALSE(m_grid.IsLayoutMessagePending());
}

// ---- the cell text routine -----------------------------------------------------------------

namespace
{
class TextCanvas
{
public:
    TextCanvas(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        CClientDC screen(NULL);
        m_dc.CreateCompatibleDC(&screen);
        m_bmp.CreateCompatibleBitmap(&screen, cx, cy);
        m_pOldBmp = m_dc.SelectObject(&m_bmp);
        m_pOldFont = m_dc.SelectObject(&qvtpGlobalData.FontRegular);
        m_dc.SetBkMode(TRANSPARENT);
        m_dc.SetTextColor(RGB(0, 0, 0));
        Clear();
        TEXTMETRIC tm;
        m_dc.GetTextMetrics(&tm);
        m_nLine = tm.tmHeight + tm.tmExternalLeading;
    }
    ~TextCanvas()
    {
        m_dc.SelectObject(m_pOldFont);
        m_dc.SelectObject(m_pOldBmp);
    }
    void Clear() { m_dc.FillSolidRect(0, 0, m_cx, m_cy, RGB(255, 255, 255)); }
    // The bounding box of the ink (non-white pixels); empty without ink.
    CRect Ink(const CRect& area) const
    {
        CRect box(0, 0, 0, 0);
        for (int y = area.top; y < area.bottom; y++)
            for (int x = area.left; x < area.right; x++)
                if (m_dc.GetPixel(x, y) != RGB(255, 255, 255))
                    box = box.IsRectEmpty() ? CRect(x, y, x + 1, y + 1) : (box | CRect(x, y, x + 1, y + 1));
        return box;
    }
    CDC& DC() { return m_dc; }
    int Line() const { return m_nLine; }

private:
    int m_cx, m_cy;
    mutable CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOldBmp;
    CFont* m_pOldFont;
    int m_nLine;
};
} // namespace

TEST_F(GridTest, DrawCellTextSingleLineCutDrawsLeftAligned)
{
    TextCanvas canvas(300, 60);
    const CRect rect(100, 10, 140, 40);
    // Fits: right-aligned as asked, not cut.
    EXPECT_FALSE(m_grid.DrawCellText(&canvas.DC(), _T("W"), rect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER));
    const CRect inkFit = canvas.Ink(CRect(0, 0, 300, 60));
    EXPECT_GT(inkFit.left, rect.left + 20);
    EXPECT_LE(inkFit.right, rect.right);
    // Too wide: cut, and drawn from the left edge.
    canvas.Clear();
    EXPECT_TRUE(m_grid.DrawCellText(&canvas.DC(), _T("WWWWWWWWWWWW"), rect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER));
    const CRect inkCut = canvas.Ink(CRect(0, 0, 300, 60));
    EXPECT_LT(inkCut.left, rect.left + 4);
    EXPECT_GE(inkCut.left, rect.left);
    // Measuring only: never counts as cut.
    canvas.Clear();
    EXPECT_FALSE(m_grid.DrawCellText(&canvas.DC(), _T("WWWWWWWWWWWW"), rect, DT_SINGLELINE, NULL, TRUE));
    // Line feeds of single-line text become spaces: one line of ink.
    canvas.Clear();
    m_grid.DrawCellText(&canvas.DC(), _T("a\nb"), CRect(0, 0, 300, 60), DT_SINGLELINE | DT_TOP);
    EXPECT_LE(canvas.Ink(CRect(0, 0, 300, 60)).Height(), canvas.Line());
}

TEST_F(GridTest, DrawCellTextMultiLineCutAtTheLastWholeLine)
{
    TextCanvas canvas(300, 200);
    const int line = canvas.Line();
    // Room for two and a half lines.
    const CRect rect(10, 10, 290, 10 + line * 5 / 2);
    const UINT uiFormat = DT_LEFT | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX;
    EXPECT_TRUE(m_grid.DrawCellText(&canvas.DC(), _T("one\ntwo\nthree\nfour"), rect, uiFormat));
    // Nothing below the second whole line.
    EXPECT_TRUE(canvas.Ink(CRect(0, 10 + 2 * line, 300, 200)).IsRectEmpty());
    // The second line ends with "..." after "two".
    const int nTwo = canvas.DC().GetTextExtent(_T("two")).cx;
    const CRect inkSecond = canvas.Ink(CRect(0, 10 + line, 300, 10 + 2 * line));
    EXPECT_GT(inkSecond.right, 10 + nTwo + 2);
    const CRect inkFirst = canvas.Ink(CRect(0, 10, 300, 10 + line));
    EXPECT_LE(inkFirst.right, 10 + canvas.DC().GetTextExtent(_T("one")).cx + 1);

    // Without an ellipsis flag the lines end plainly.
    canvas.Clear();
    EXPECT_TRUE(m_grid.DrawCellText(&canvas.DC(), _T("one\ntwo\nthree\nfour"), rect, DT_LEFT | DT_WORDBREAK));
    EXPECT_LE(canvas.Ink(CRect(0, 10 + line, 300, 10 + 2 * line)).right, 10 + nTwo + 1);
}

TEST_F(GridTest, DrawCellTextPlacesShortTextVertically)
{
    TextCanvas canvas(300, 200);
    const int line = canvas.Line();
    const CRect rect(10, 10, 290, 10 + 6 * line);
    struct Case
    {
        UINT uiAlign;
        int nFirstLine; // the line of the rectangle the text starts in
    } cases[] = {{DT_TOP, 0}, {DT_VCENTER, 2}, {DT_BOTTOM, 4}};
    for (const Case& c : cases)
    {
        canvas.Clear();
        EXPECT_FALSE(m_grid.DrawCellText(&canvas.DC(), _T("one\ntwo"), rect, DT_LEFT | DT_WORDBREAK | c.uiAlign));
        const CRect ink = canvas.Ink(CRect(0, 0, 300, 200));
        ASSERT_FALSE(ink.IsRectEmpty());
        EXPECT_GE(ink.top, rect.top + c.nFirstLine * line) << c.uiAlign;
        EXPECT_LE(ink.bottom, rect.top + (c.nFirstLine + 2) * line) << c.uiAlign;
        // Both lines drawn: the ink spans more than one line.
        EXPECT_GT(ink.Height(), line) << c.uiAlign;
    }
}

TEST_F(GridTest, PrintLaysRowsOutOnThePage)
{
    AddColumns({100, 100});
    m_grid.SetTreeMode(FALSE);
    for (int i = 0; i < 3; i++)
        m_grid.AddRow(MakeRow({COleVariant((long)i), COleVariant(_T("x"))}));
    Layout();
    const CRect rectScreen = m_grid.GetRow(1)->GetRect();
    TextCanvas canvas(400, 200);
    const CRect page(20, 30, 380, 190);
    m_grid.Print(&canvas.DC(), page);
    // Cell borders at the page's row edges (printer and screen share the DPI here).
    EXPECT_EQ(RGB(0, 0, 0), canvas.DC().GetPixel(50, 30 + 20));
    EXPECT_EQ(RGB(0, 0, 0), canvas.DC().GetPixel(50, 30 + 40));
    EXPECT_EQ(RGB(0, 0, 0), canvas.DC().GetPixel(20 + 99, 40)); // the first cell's right edge
    EXPECT_TRUE(canvas.Ink(CRect(0, 0, 400, 29)).IsRectEmpty());
    EXPECT_TRUE(canvas.Ink(CRect(0, 30 + 60 + 1, 400, 200)).IsRectEmpty());
    // The screen layout comes back afterwards.
    EXPECT_FALSE(m_grid.IsPrinting());
    EXPECT_EQ(rectScreen, m_grid.GetRow(1)->GetRect());
}

namespace
{
struct PrintedCell
{
    int nRow;
    int nColumn;
    CRect rect;
};
std::vector<PrintedCell> g_printed;

// Records where the grid prints it instead of printing.
class CRecordingItem : public CQVTPGridItem
{
public:
    explicit CRecordingItem(long n) : CQVTPGridItem(COleVariant(n)) {}
    void OnPrintValue(CDC*, CRect rect) override { g_printed.push_back({GetId().m_nRow, m_nIdColumn, rect}); }
};

CQVTPGridRow* MakeRecordingRow(int nColumns, int nRow)
{
    CQVTPGridRow* pRow = new CQVTPGridRow(nColumns);
    for (int c = 0; c < nColumns; c++)
        pRow->AddItem(new CRecordingItem(nRow * 10 + c));
    return pRow;
}

CQVTPGridRow* MakeVirtualRecordingRow(CQVTPGridCtrl*, int nIndex, LPARAM)
{
    return MakeRecordingRow(5, nIndex);
}
} // namespace

// Five columns of 100 on a page 250 wide make three pages across (2, 2 and 1 columns); ten
// rows of 20 on a page 90 high make three pages down (4, 4 and 2 rows): nine pages, running
// down first. Each page starts its first row and column at the page's corner.
TEST_F(GridTest, PrintSplitsTheGridIntoPagesOfWholeRowsAndColumns)
{
    AddColumns({100, 100, 100, 100, 100});
    m_grid.SetTreeMode(FALSE);
    for (int i = 0; i < 10; i++)
        m_grid.AddRow(MakeRecordingRow(5, i));
    Layout();
    TextCanvas canvas(400, 200);
    const CRect page(20, 30, 270, 120);
    EXPECT_EQ(9, m_grid.GetPrintPageCount(&canvas.DC(), page));
    struct Case
    {
        int nPage;
        int nFirstRow, nLastRow, nFirstColumn, nLastColumn;
    } cases[] = {{0, 0, 3, 0, 1}, {1, 4, 7, 0, 1}, {2, 8, 9, 0, 1}, {4, 4, 7, 2, 3}, {8, 8, 9, 4, 4}};
    for (const Case& c : cases)
    {
        g_printed.clear();
        m_grid.Print(&canvas.DC(), page, c.nPage);
        const int nRows = c.nLastRow - c.nFirstRow + 1, nColumns = c.nLastColumn - c.nFirstColumn + 1;
        ASSERT_EQ((size_t)(nRows * nColumns), g_printed.size()) << c.nPage;
        for (const PrintedCell& cell : g_printed)
        {
            EXPECT_GE(cell.nRow, c.nFirstRow) << c.nPage;
            EXPECT_LE(cell.nRow, c.nLastRow) << c.nPage;
            EXPECT_GE(cell.nColumn, c.nFirstColumn) << c.nPage;
            EXPECT_LE(cell.nColumn, c.nLastColumn) << c.nPage;
            EXPECT_EQ(page.top + (cell.nRow - c.nFirstRow) * 20, cell.rect.top) << c.nPage;
            EXPECT_EQ(page.left + (cell.nColumn - c.nFirstColumn) * 100, cell.rect.left) << c.nPage;
            EXPECT_EQ(99, cell.rect.Width()) << c.nPage;
        }
    }
    // No such page: nothing printed.
    g_printed.clear();
    m_grid.Print(&canvas.DC(), page, 9);
    EXPECT_TRUE(g_printed.empty());
    EXPECT_FALSE(m_grid.IsPrinting());
    EXPECT_EQ(0, m_grid.GetPrintScrollOffset());
    // The screen layout comes back.
    EXPECT_EQ(m_grid.GetListRect().top + 20, m_grid.GetRow(1)->GetRect().top);
}

// A page's grid lines end after its last whole row and column: a row or column cut by the
// page edge goes to the next page and leaves no ink.
TEST_F(GridTest, PrintedPageEndsAtItsLastWholeRowAndColumn)
{
    AddColumns({100, 100, 100});
    m_grid.SetTreeMode(FALSE);
    for (int i = 0; i < 6; i++)
        m_grid.AddRow(MakeRow({COleVariant((long)i), COleVariant(_T("x")), COleVariant(_T("y"))}));
    Layout();
    TextCanvas canvas(400, 200);
    const CRect page(20, 30, 270, 120); // 2.5 columns, 4.5 rows
    m_grid.Print(&canvas.DC(), page, 0);
    EXPECT_EQ(RGB(0, 0, 0), canvas.DC().GetPixel(20 + 199, 40)); // the second column's right edge
    EXPECT_EQ(RGB(0, 0, 0), canvas.DC().GetPixel(50, 30 + 80));  // the fourth row's bottom edge
    EXPECT_TRUE(canvas.Ink(CRect(20 + 201, 0, 400, 200)).IsRectEmpty());
    EXPECT_TRUE(canvas.Ink(CRect(0, 30 + 81, 400, 200)).IsRectEmpty());
}

// Virtual rows of a printed page stay alive while it prints, even with a one-page cache.
TEST_F(GridTest, PrintKeepsTheVirtualRowsOfThePage)
{
    AddColumns({100, 100, 100, 100, 100});
    m_grid.SetTreeMode(FALSE);
    m_grid.EnableVirtualMode(MakeVirtualRecordingRow);
    m_grid.SetVirtualCachePages(2, 1);
    m_grid.SetVirtualRows(10);
    Layout();
    TextCanvas canvas(600, 200);
    const CRect page(0, 0, 500, 90);
    EXPECT_EQ(3, m_grid.GetPrintPageCount(&canvas.DC(), page));
    g_printed.clear();
    m_grid.Print(&canvas.DC(), page, 1);
    ASSERT_EQ(20u, g_printed.size());
    EXPECT_EQ(4, g_printed.front().nRow);
    EXPECT_EQ(7, g_printed.back().nRow);
    EXPECT_EQ(60, g_printed.back().rect.top);
}

// ---- icon sets, data-bar colours by column and the row header -------------------------------

namespace
{
// An image list of 8 x 8 squares of the given colours.
void MakeSquares(CImageList& images, std::initializer_list<COLORREF> colours)
{
    images.Create(8, 8, ILC_COLOR24, 0, 4);
    CClientDC screen(NULL);
    for (COLORREF colour : colours)
    {
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&screen, 8, 8);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 8, 8, colour);
        dc.SelectObject(pOld);
        images.Add(&bmp, (CBitmap*)NULL);
    }
}
const COLORREF kRed = RGB(220, 0, 0), kYellow = RGB(230, 200, 0), kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 200);
} // namespace

// Three icons share 0..100: 0..33 the first, 34..66 the second, 67..100 the third. A column may
// reverse the order or put the icon at the right; a column without a set of its own uses the
// grid's default set. The text area moves past the icon by its width and 3 pixels.
TEST_F(GridTest, IconSetPicksTheIconByValueAndColumn)
{
    AddColumns({100, 100, 100});
    m_grid.SetTreeMode(FALSE);
    CQVTPGridRow* pRow = MakeRow({COleVariant((long)0), COleVariant((long)0), COleVariant((long)0)});
    m_grid.AddRow(pRow);
    Layout();
    CImageList lights, blue;
    MakeSquares(lights, {kRed, kYellow, kGreen});
    MakeSquares(blue, {kBlue});
    m_grid.SetIconSet(-1, &lights);          // the default: columns 0 and 2
    m_grid.SetIconSet(1, &lights, TRUE, TRUE); // column 1: reversed, at the right
    TextCanvas canvas(300, 60);
    const CRect cell(10, 10, 110, 30);
    struct Case
    {
        int nColumn;
        int nValue;
        COLORREF expect;
    } cases[] = {{0, 0, kRed},    {0, 33, kRed},     {0, 34, kYellow}, {0, 66, kYellow}, {0, 67, kGreen},
                 {0, 100, kGreen}, {1, 0, kGreen},   {1, 100, kRed},   {2, 50, kYellow}};
    for (const Case& c : cases)
    {
        canvas.Clear();
        CQVTPGridItem* pItem = pRow->GetItem(c.nColumn);
        pItem->m_nIconSetValue = c.nValue;
        CRect rect = cell;
        pItem->OnDrawImages(&canvas.DC(), rect);
        const BOOL bRight = c.nColumn == 1;
        // Deflated by 3 at the sides and 1 at the top, centred vertically: rows 15..23.
        const CPoint ptIcon(bRight ? cell.right - 3 - 4 : cell.left + 3 + 4, 10 + 1 + (19 - 8) / 2 + 4);
        EXPECT_EQ(c.expect, canvas.DC().GetPixel(ptIcon)) << c.nColumn << " " << c.nValue;
        EXPECT_EQ(bRight ? cell.left : cell.left + 11, rect.left) << c.nColumn;
        EXPECT_EQ(bRight ? cell.right - 11 : cell.right, rect.right) << c.nColumn;
    }
    // Out of range: no icon and the rectangle stays.
    canvas.Clear();
    CQVTPGridItem* pItem = pRow->GetItem(0);
    pItem->m_nIconSetValue = 101;
    CRect rect = cell;
    pItem->OnDrawImages(&canvas.DC(), rect);
    EXPECT_EQ(cell, rect);
    EXPECT_TRUE(canvas.Ink(CRect(0, 0, 300, 60)).IsRectEmpty());
    // A column set of its own overrides the default.
    m_grid.SetIconSet(2, &blue);
    pRow->GetItem(2)->m_nIconSetValue = 50;
    rect = cell;
    pRow->GetItem(2)->OnDrawImages(&canvas.DC(), rect);
    EXPECT_EQ(kBlue, canvas.DC().GetPixel(cell.left + 7, 19));
}

// A column's data-bar colours draw its bars; other columns use the grid's set, and without a
// fill anywhere the bar is the plain blue with its darker frame.
TEST_F(GridTest, DataBarColoursByColumn)
{
    AddColumns({100, 100});
    m_grid.SetTreeMode(FALSE);
    CQVTPGridRow* pRow = MakeRow({COleVariant((long)0), COleVariant((long)0)});
    m_grid.AddRow(pRow);
    Layout();
    TextCanvas canvas(300, 60);
    const CRect cell(10, 10, 110, 30);
    for (int c = 0; c < 2; c++)
        pRow->GetItem(c)->m_nDataBarValue = 100;
    // Nothing set: the plain bar.
    pRow->GetItem(1)->OnDrawDataBar(&canvas.DC(), cell);
    EXPECT_EQ(RGB(205, 221, 249), canvas.DC().GetPixel(60, 20));
    EXPECT_EQ(RGB(156, 187, 243), canvas.DC().GetPixel(11, 20));

    CQVTPGridColorData own;
    own.m_clrBackground = RGB(0, 128, 0);
    m_grid.SetColumnDataBarColors(1, own);
    CQVTPGridColorData general;
    general.m_clrBackground = RGB(128, 0, 0);
    m_grid.SetColumnDataBarColors(-1, general);
    struct Case
    {
        int nColumn;
        COLORREF expect;
    } cases[] = {{0, RGB(128, 0, 0)}, {1, RGB(0, 128, 0)}};
    for (const Case& c : cases)
    {
        canvas.Clear();
        pRow->GetItem(c.nColumn)->OnDrawDataBar(&canvas.DC(), cell);
        EXPECT_EQ(c.expect, canvas.DC().GetPixel(60, 20)) << c.nColumn;
        EXPECT_EQ(c.expect, canvas.DC().GetPixel(11, 11)) << c.nColumn; // the bar starts 1 inside
        EXPECT_EQ(RGB(255, 255, 255), canvas.DC().GetPixel(10, 10)) << c.nColumn;
    }
}

// The row header is a strip left of the rows; a click in it makes the row current and selects
// all its columns, and the next click elsewhere gives the selection up.
TEST_F(GridTest, RowHeaderSelectsTheWholeRow)
{
    AddColumns({100, 100, 100});
    m_grid.SetTreeMode(FALSE);
    for (int i = 0; i < 3; i++)
        m_grid.AddRow(MakeRow({COleVariant((long)i), COleVariant((long)i), COleVariant((long)i)}));
    m_grid.m_bRowHeader = TRUE;
    m_grid.m_nRowHeaderWidth = 30;
    Layout();
    const CRect rectHeader = m_grid.GetRowHeaderRect();
    EXPECT_EQ(CRect(0, m_grid.GetListRect().top, 30, 400), rectHeader);
    EXPECT_EQ(30, m_grid.GetListRect().left);
    EXPECT_EQ(CRect(0, 0, 30, m_grid.GetListRect().top), m_grid.GetSelectAllRect());
    CQVTPGridRow* pRow1 = m_grid.GetRow(1);
    EXPECT_EQ(30, pRow1->GetItem(0)->m_rect.left);
    EXPECT_EQ(130, pRow1->GetItem(1)->m_rect.left);

    const int y1 = pRow1->GetRect().CenterPoint().y;
    EXPECT_EQ(pRow1, m_grid.HitTestRowHeader(CPoint(5, y1)));
    EXPECT_EQ(nullptr, m_grid.HitTestRowHeader(CPoint(40, y1)));
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y1));
    EXPECT_EQ(pRow1, m_grid.GetCurrentRow());
    EXPECT_TRUE(pRow1->m_bSelected);
    for (int c = 0; c < 3; c++)
        EXPECT_TRUE(pRow1->GetItem(c)->m_bIsSelected) << c;
    EXPECT_EQ(1, (int)m_grid.GetSelectionRanges().GetCount());

    // A click on a cell of another row: only that cell is selected.
    CQVTPGridRow* pRow0 = m_grid.GetRow(0);
    const CPoint pt = pRow0->GetItem(2)->m_rect.CenterPoint();
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(pRow0->GetItem(2), m_grid.GetCurrentItem());
    for (int c = 0; c < 3; c++)
        EXPECT_FALSE(pRow1->GetItem(c)->m_bIsSelected) << c;
    EXPECT_FALSE(pRow1->m_bSelected);
    EXPECT_TRUE(m_grid.GetSelectionRanges().IsEmpty());

    // With whole-row selection a range change repaints the row's header too.
    // (A hidden window keeps no update region: shown for this check.)
    m_parent.ShowWindow(SW_SHOWNOACTIVATE);
    m_grid.m_bWholeRowSel = TRUE;
    m_grid.ValidateRect(NULL);
    m_grid.SelectRangeInRow(pRow1, CQVTPGridRange(0, 1, 2, 1), TRUE, TRUE);
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    m_grid.GetUpdateRgn(&rgn);
    m_parent.ShowWindow(SW_HIDE);
    EXPECT_TRUE(rgn.PtInRegion(5, y1));
    EXPECT_FALSE(rgn.PtInRegion(5, m_grid.GetRow(2)->GetRect().CenterPoint().y));
}

// ---- check, colour and date-time items in the grid -----------------------------------------

TEST_F(GridTest, CheckItemTogglesByClickInTheBoxColumnAndBySpace)
{
    AddColumns({150, 150});
    CQVTPGridRow* pRow = new CQVTPGridRow(2);
    CQVTPGridCheckItem* pLabelled = new CQVTPGridCheckItem(false, _T("Cooling on"));
    CQVTPGridCheckItem* pPlain = new CQVTPGridCheckItem(false);
    pRow->AddItem(pLabelled);
    pRow->AddItem(pPlain);
    m_grid.AddRow(pRow);
    Layout();
    EXPECT_EQ(0x20u, pPlain->m_dwFlags);
    EXPECT_FALSE(pPlain->m_bAllowEdit);
    EXPECT_STREQ(_T(""), pLabelled->FormatValue());
    const int y = pRow->GetRect().CenterPoint().y;
    auto click = [&](int x) { m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); };

    // Labelled: only the box column (one button width from the cell's left) toggles.
    click(pLabelled->m_rect.left + m_grid.GetButtonWidth() + 10);
    EXPECT_FALSE(pLabelled->IsChecked());
    click(pLabelled->m_rect.left + 3);
    EXPECT_TRUE(pLabelled->IsChecked());
    EXPECT_EQ(1, m_grid.m_nChanges);
    EXPECT_EQ(pLabelled, m_grid.m_pLastChanged);
    // Without a label anywhere in the cell.
    click(pPlain->m_rect.right - 5);
    EXPECT_TRUE(pPlain->IsChecked());
    // Space on the current check item.
    m_grid.SendMessage(WM_CHAR, _T(' '));
    EXPECT_FALSE(pPlain->IsChecked());
    EXPECT_EQ(3, m_grid.m_nChanges);
    // Another letter does nothing; a read-only item ignores Space and clicks.
    m_grid.SendMessage(WM_CHAR, _T('x'));
    EXPECT_FALSE(pPlain->IsChecked());
    pPlain->m_bReadOnly = TRUE;
    m_grid.SendMessage(WM_CHAR, _T(' '));
    click(pPlain->m_rect.right - 5);
    EXPECT_FALSE(pPlain->IsChecked());
    // The box of an item without label is centred; with a label it is at the left.
    const CRect box = pPlain->GetCheckRect(pPlain->m_rect);
    EXPECT_NEAR(pPlain->m_rect.CenterPoint().x, box.CenterPoint().x, 1);
    EXPECT_EQ(pLabelled->m_rect.left, pLabelled->GetCheckRect(pLabelled->m_rect).left);
    // The label is the tooltip only when it was cut.
    pLabelled->m_bValueIsTruncated = FALSE;
    EXPECT_STREQ(_T(""), pLabelled->GetValueTooltip());
    pLabelled->m_bValueIsTruncated = TRUE;
    EXPECT_STREQ(_T("Cooling on"), pLabelled->GetValueTooltip());
}

TEST_F(GridTest, ColorItemTextEditingAndThePopupsChosenColour)
{
    AddColumns({150});
    CQVTPGridRow* pRow = new CQVTPGridRow(1);
    CQVTPGridColorItem* pItem = new CQVTPGridColorItem;
    pRow->AddItem(pItem);
    m_grid.AddRow(pRow);
    Layout();
    EXPECT_EQ(0x21u, pItem->m_dwFlags);
    EXPECT_EQ(VT_I4, pItem->GetValue().vt);
    EXPECT_EQ(-1, pItem->GetValue().lVal);

    pItem->SetColor(RGB(255, 0, 16));
    EXPECT_STREQ(_T("ff0010"), pItem->FormatValue());
    EXPECT_EQ((LONG)RGB(255, 0, 16), pItem->GetValue().lVal);
    // Automatic: no text except while painting.
    pItem->m_strAutoColor = _T("Automatic");
    pItem->SetColor((COLORREF)-1);
    EXPECT_STREQ(_T(""), pItem->FormatValue());
    pItem->m_bDrawingAutoText = TRUE;
    EXPECT_STREQ(_T("Automatic"), pItem->FormatValue());
    pItem->m_bDrawingAutoText = FALSE;

    // Typing 0000ff gives blue: the COLORREF 0xFF0000.
    m_grid.SetCurSel(pRow, pItem);
    ASSERT_TRUE(m_grid.EditItem(pRow));
    ASSERT_NE(nullptr, pItem->m_pWndInPlace);
    pItem->m_pWndInPlace->SetWindowText(_T("0000ff"));
    ASSERT_TRUE(m_grid.EndEditItem(TRUE));
    EXPECT_EQ(0xFF0000u, pItem->GetColor());
    EXPECT_EQ(1, m_grid.m_nChanges);
    // Text that is not three hexadecimal numbers: automatic.
    ASSERT_TRUE(m_grid.EditItem(pRow));
    pItem->m_pWndInPlace->SetWindowText(_T("12"));
    ASSERT_TRUE(m_grid.EndEditItem(TRUE));
    EXPECT_EQ((COLORREF)-1, pItem->GetColor());

    // The colour bar's choice reaches the current colour item and is reported.
    const int nBefore = m_grid.m_nChanges;
    m_grid.OnColorSelected(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), pItem->GetColor());
    EXPECT_STREQ(_T("010203"), pItem->FormatValue());
    EXPECT_EQ(nBefore + 1, m_grid.m_nChanges);

    // While a popup is open editing does not end; the popup's closing clears it.
    ASSERT_TRUE(m_grid.EditItem(pRow));
    pItem->m_bButtonIsDown = TRUE;
    CWnd popupStandIn;
    pItem->m_pPopup = reinterpret_cast<CColorPopup*>(&popupStandIn);
    EXPECT_FALSE(pItem->CanEndEditOnFocus(&popupStandIn));
    EXPECT_TRUE(pItem->CanEndEditOnFocus(&m_parent));
    EXPECT_FALSE(m_grid.EndEditItem(TRUE));
    EXPECT_TRUE(m_grid.IsEditing());
    m_grid.OnColorPopupClosed();
    EXPECT_EQ(nullptr, pItem->m_pPopup);
    EXPECT_FALSE(pItem->m_bButtonIsDown);
    EXPECT_TRUE(m_grid.EndEditItem(FALSE));
    // Without a popup, focus going nowhere does not end editing.
    EXPECT_FALSE(pItem->CanEndEditOnFocus(NULL));
}

// The drop button opens a colour popup under the cell whose bar belongs to the grid: the
// palette, the automatic and other buttons come from the item; a chosen cell reaches the item,
// is reported, and closing the popup clears the item's popup and pressed button.
TEST_F(GridTest, ColorItemButtonOpensTheGridsColourPopup)
{
    AddColumns({150});
    m_grid.SetTreeMode(FALSE);
    CQVTPGridRow* pRow = new CQVTPGridRow(1);
    CQVTPGridColorItem* pItem = new CQVTPGridColorItem(RGB(0, 0, 255));
    pItem->m_Colors.Add(RGB(255, 0, 0));
    pItem->m_Colors.Add(RGB(0, 255, 0));
    pItem->m_Colors.Add(RGB(0, 0, 255));
    pItem->m_nColumnsNumber = 3;
    pItem->m_strAutoColor = _T("Automatic");
    pItem->m_strOtherColor = _T("More Colors...");
    pRow->AddItem(pItem);
    m_grid.AddRow(pRow);
    Layout();
    m_parent.ShowWindow(SW_SHOWNOACTIVATE);
    m_grid.SetCurSel(pRow, pItem);
    ASSERT_TRUE(m_grid.EditItem(pRow));
    ASSERT_FALSE(pItem->m_rectButton.IsRectEmpty());
    const CPoint ptButton = pItem->m_rectButton.CenterPoint();
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptButton.x, ptButton.y));
    ASSERT_NE(nullptr, pItem->m_pPopup);
    EXPECT_TRUE(pItem->m_bButtonIsDown);
    const HWND hwndPopup = pItem->m_pPopup->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwndPopup));
    CQVTPColorBar& bar = pItem->m_pPopup->GetColorBar();
    EXPECT_EQ(&m_grid, bar.GetGridOwner());
    EXPECT_EQ(RGB(0, 0, 255), bar.GetColor());
    // Automatic, three cells, other button and the swatch beside it.
    ASSERT_GE(bar.GetCount(), 5);
    CQVTPToolBarColorButton* pAuto = DYNAMIC_DOWNCAST(CQVTPToolBarColorButton, bar.GetButton(0));
    ASSERT_NE(nullptr, pAuto);
    EXPECT_TRUE(pAuto->m_bIsAutomatic);
    CQVTPToolBarColorButton* pGreen = DYNAMIC_DOWNCAST(CQVTPToolBarColorButton, bar.GetButton(2));
    ASSERT_NE(nullptr, pGreen);
    EXPECT_EQ(RGB(0, 255, 0), pGreen->m_Color);
    BOOL bOther = FALSE;
    for (int i = 0; i < bar.GetCount(); i++)
        if (CQVTPToolBarColorButton* p = DYNAMIC_DOWNCAST(CQVTPToolBarColorButton, bar.GetButton(i)))
            bOther = bOther || p->m_bIsOther;
    EXPECT_TRUE(bOther);
    // Opened under the cell: one pixel right of its left edge, one below the button.
    CRect rectPopup;
    ::GetWindowRect(hwndPopup, rectPopup);
    CPoint ptExpected(pItem->m_rect.left + 1, pItem->m_rectButton.bottom + 1);
    m_grid.ClientToScreen(&ptExpected);
    EXPECT_EQ(ptExpected, rectPopup.TopLeft());
    // While it is open editing does not end.
    EXPECT_FALSE(m_grid.EndEditItem(TRUE));

    const int nBefore = m_grid.m_nChanges;
    EXPECT_TRUE(bar.OnButtonClicked(pGreen));
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(RGB(0, 255, 0), pItem->GetColor());
    EXPECT_STREQ(_T("00ff00"), pItem->FormatValue());
    EXPECT_EQ(nBefore + 1, m_grid.m_nChanges);
    EXPECT_EQ(nullptr, pItem->m_pPopup);
    EXPECT_FALSE(pItem->m_bButtonIsDown);
    // The editor follows the new colour and can end now.
    EXPECT_TRUE(m_grid.IsEditing());
    EXPECT_TRUE(m_grid.EndEditItem(TRUE));
    EXPECT_EQ(RGB(0, 255, 0), pItem->GetColor());

    // A grid destroyed with its popup open closes the popup first (it reported to the grid).
    ASSERT_TRUE(m_grid.EditItem(pRow));
    pItem->DoClickButton(pItem->m_rectButton.CenterPoint());
    ASSERT_NE(nullptr, pItem->m_pPopup);
    const HWND hwndSecond = pItem->m_pPopup->GetSafeHwnd();
    m_grid.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hwndSecond));
    EXPECT_EQ(nullptr, pItem->m_pPopup);
    EXPECT_FALSE(m_grid.IsEditing());
    m_parent.ShowWindow(SW_HIDE);
}

TEST(GridColorItemArchive, AppendedFieldsRoundTrip)
{
    CQVTPGridColorItem source(RGB(9, 8, 7));
    source.m_ColorAutomatic = RGB(1, 1, 1);
    source.m_strAutoColor = _T("Auto");
    source.m_bStdColorDlg = 1;
    source.m_strOtherColor = _T("More...");
    source.m_nColumnsNumber = 8;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
    }
    file.SeekToBegin();
    CQVTPGridColorItem copy;
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    EXPECT_EQ(RGB(9, 8, 7), copy.GetColor());
    EXPECT_EQ(RGB(1, 1, 1), copy.m_ColorAutomatic);
    EXPECT_STREQ(_T("Auto"), copy.m_strAutoColor);
    EXPECT_EQ(1, copy.m_bStdColorDlg);
    EXPECT_STREQ(_T("More..."), copy.m_strOtherColor);
    EXPECT_EQ(8, copy.m_nColumnsNumber);
    EXPECT_STREQ(_T("090807"), copy.FormatValue());
}

TEST(GridColorItemArchive, ColumnCountsWiderThanAScreenAreRefused)
{
    // -1 (automatic) up to 256 cells across; anything else is a damaged value.
    const struct
    {
        int nColumns;
        bool bTaken;
    } cases[] = {{-1, true}, {256, true}, {-2, false}, {257, false}, {0x7FFFFFFF, false}, {(int)0x80000000, false}};
    for (const auto& c : cases)
    {
        CQVTPGridColorItem source(RGB(9, 8, 7));
        source.m_nColumnsNumber = c.nColumns;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            source.Serialize(ar);
        }
        file.SeekToBegin();
        CQVTPGridColorItem copy; // five columns until a stored count is taken
        BOOL bRefused = FALSE;
        try
        {
            CArchive ar(&file, CArchive::load);
            copy.Serialize(ar);
        }
        catch (CArchiveException* e)
        {
            bRefused = TRUE;
            e->Delete();
        }
        EXPECT_EQ(!c.bTaken, !!bRefused) << c.nColumns;
        EXPECT_EQ(c.bTaken ? c.nColumns : 5, copy.m_nColumnsNumber) << c.nColumns;
    }
}

namespace
{
// Sets the user locale's short date and time pictures for one test.
class LocaleFormats
{
public:
    LocaleFormats(LPCTSTR lpszDate, LPCTSTR lpszTime)
    {
        ::GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, m_szDate, 80);
        ::GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, m_szTime, 80);
        m_bSet = ::SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, lpszDate) &&
                 ::SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, lpszTime);
    }
    ~LocaleFormats()
    {
        ::SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, m_szDate);
        ::SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, m_szTime);
    }
    BOOL m_bSet;

private:
    TCHAR m_szDate[80] = {};
    TCHAR m_szTime[80] = {};
};
} // namespace

TEST_F(GridTest, DateTimeItemModesWithTheLocalesFormats)
{
    LocaleFormats formats(_T("dd.MM.yyyy"), _T("HH:mm:ss"));
    ASSERT_TRUE(formats.m_bSet);
    const COleDateTime when(2024, 3, 5, 14, 30, 45);
    struct Case
    {
        UINT nMode;
        LPCTSTR text;
    } cases[] = {{0x2, _T("05.03.2024")}, {0x4, _T("14:30")}, {0, _T("05.03.2024 14:30")}, {0x6, _T("05.03.2024 14:30")}};
    for (const Case& c : cases)
    {
        CQVTPGridDateTimeItem item(when, c.nMode);
        EXPECT_STREQ(c.text, item.FormatValue()) << c.nMode;
    }
    CQVTPGridDateTimeItem fresh;
    EXPECT_EQ(VT_DATE, fresh.GetValue().vt);
    EXPECT_EQ(0x20u, fresh.m_dwFlags);
}

TEST_F(GridTest, DateTimeEditorNotifiesFromHalfASecond)
{
    AddColumns({200, 200});
    CQVTPGridRow* pRow = new CQVTPGridRow(2);
    const COleDateTime when(2024, 3, 5, 14, 30, 0);
    const double dSecond = 1.0 / 86400;
    CQVTPGridDateTimeItem* pDate = new CQVTPGridDateTimeItem(when, 0x2);
    CQVTPGridDateTimeItem* pItem = new CQVTPGridDateTimeItem(when, 0);
    pRow->AddItem(pDate);
    pRow->AddItem(pItem);
    m_grid.AddRow(pRow);
    Layout();

    // Date mode: day, month and year parts, no time parts; both: hours too.
    auto hasPart = [](CQVTPDateTimeCtrl* pCtrl, int nKind) {
        for (int i = 0; i < pCtrl->GetPartCount(); i++)
            if (pCtrl->GetPartKind(i) == nKind)
                return TRUE;
        return FALSE;
    };
    m_grid.SetCurSel(pRow, pDate);
    ASSERT_TRUE(m_grid.EditItem(pRow));
    ASSERT_NE(nullptr, pDate->GetDateTimeCtrl());
    EXPECT_TRUE(hasPart(pDate->GetDateTimeCtrl(), CQVTPDateTimeCtrl::PartYear));
    EXPECT_FALSE(hasPart(pDate->GetDateTimeCtrl(), CQVTPDateTimeCtrl::PartHour));
    ASSERT_TRUE(m_grid.EndEditItem(FALSE));

    // The editor shows whole minutes: a value 0.4 s off comes back within half a second and
    // is not reported; 0.6 s off is.
    struct Case
    {
        double dOffset;
        int nChanges;
    } cases[] = {{0.4, 0}, {0.6, 1}};
    for (const Case& c : cases)
    {
        m_grid.m_nChanges = 0;
        pItem->SetValue(COleVariant((DATE)when + c.dOffset * dSecond, VT_DATE), FALSE);
        m_grid.SetCurSel(pRow, pItem);
        ASSERT_TRUE(m_grid.EditItem(pRow));
        CQVTPDateTimeCtrl* pCtrl = pItem->GetDateTimeCtrl();
        ASSERT_NE(nullptr, pCtrl);
        EXPECT_TRUE(hasPart(pCtrl, CQVTPDateTimeCtrl::PartHour));
        ASSERT_TRUE(m_grid.EndEditItem(TRUE));
        EXPECT_EQ(c.nChanges, m_grid.m_nChanges) << c.dOffset;
        EXPECT_EQ((DATE)when, pItem->GetValue().date) << c.dOffset;
    }

    // A changed date is taken and reported.
    m_grid.m_nChanges = 0;
    ASSERT_TRUE(m_grid.EditItem(pRow));
    const DATE dateNew = (DATE)COleDateTime(2024, 3, 6, 9, 15, 0);
    pItem->GetDateTimeCtrl()->SetDate(dateNew);
    ASSERT_TRUE(m_grid.EndEditItem(TRUE));
    EXPECT_EQ(1, m_grid.m_nChanges);
    EXPECT_EQ(dateNew, pItem->GetValue().date);
}

TEST_F(GridTest, EditingStartsOnClickOrKeyAndEndsOnEnterFocusLossOrEscape)
{
    AddColumns({150});
    CQVTPGridRow* pRow = MakeRow({COleVariant(_T("start"))});
    m_grid.AddRow(pRow);
    Layout();
    CQVTPGridItem* pItem = pRow->GetItem(0);
    const CPoint pt = pItem->m_rect.CenterPoint();
    // The first click makes the cell current, the second opens its editor.
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(pItem, m_grid.GetCurrentItem());
    EXPECT_FALSE(m_grid.IsEditing());
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(m_grid.IsEditing());
    ASSERT_NE(nullptr, pItem->m_pWndInPlace);

    // Enter in the editor ends editing and takes the text.
    pItem->m_pWndInPlace->SetWindowText(_T("abc"));
    MSG msg = {pItem->m_pWndInPlace->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(m_grid.PreTranslateMessage(&msg));
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_STREQ(_T("abc"), pItem->FormatValue());

    // A typed character opens the editor with that character.
    m_grid.SendMessage(WM_CHAR, _T('q'));
    ASSERT_TRUE(m_grid.IsEditing());
    CString str;
    pItem->m_pWndInPlace->GetWindowText(str);
    EXPECT_STREQ(_T("q"), str);
    // The editor losing the focus ends editing and takes the text.
    m_parent.ShowWindow(SW_SHOWNOACTIVATE);
    pItem->m_pWndInPlace->SetFocus();
    ASSERT_EQ(pItem->m_pWndInPlace->GetSafeHwnd(), ::GetFocus());
    m_parent.SetFocus();
    m_parent.ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_STREQ(_T("q"), pItem->FormatValue());

    // Escape drops the text.
    m_grid.SendMessage(WM_KEYDOWN, VK_F2);
    ASSERT_TRUE(m_grid.IsEditing());
    pItem->m_pWndInPlace->SetWindowText(_T("zzz"));
    msg.hwnd = pItem->m_pWndInPlace->GetSafeHwnd();
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(m_grid.PreTranslateMessage(&msg));
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_STREQ(_T("q"), pItem->FormatValue());
}

TEST_F(GridTest, MergedRangeSharesTheMainItemsTextAndArea)
{
    AddColumns({100, 100, 100});
    CQVTPGridRow* pFirst = MakeRow({COleVariant(_T("main")), COleVariant(_T("b")), COleVariant(_T("c"))});
    CQVTPGridRow* pSecond = MakeRow({COleVariant(_T("d")), COleVariant(_T("e")), COleVariant(_T("f"))});
    m_grid.SetTreeMode(FALSE);
    m_grid.AddRow(pFirst);
    m_grid.AddRow(pSecond);
    Layout();
    ASSERT_TRUE(m_grid.MergeRange(CQVTPGridRange(0, 0, 1, 1)));
    Layout();
    const int top = m_grid.GetListRect().top;
    CQVTPGridItem* pInner = pSecond->GetItem(1);
    EXPECT_EQ(pFirst->GetItem(0), pInner->GetMergedMainItem());
    EXPECT_STREQ(_T("main"), pInner->FormatValue());
    EXPECT_STREQ(_T("f"), pSecond->GetItem(2)->FormatValue());
    EXPECT_EQ(CRect(0, top, 199, top + 40), pInner->GetMergedRect());
    CQVTPGridRange ids;
    ASSERT_TRUE(pInner->GetMergedIds(ids));
    EXPECT_EQ(1, ids.m_nBottomRow);
    EXPECT_FALSE(pSecond->GetItem(2)->GetMergedIds(ids));
    // Four items hold the range.
    EXPECT_EQ(4, pInner->GetMergedRange()->m_nReferences);
    // The editor covers the whole area (less the item's insets).
    m_grid.SetCurSel(pFirst, pFirst->GetItem(0));
    ASSERT_TRUE(m_grid.EditItem(pFirst));
    CRect rectEdit;
    pFirst->GetItem(0)->m_pWndInPlace->GetWindowRect(rectEdit);
    m_grid.ScreenToClient(rectEdit);
    EXPECT_EQ(CRect(0, top + 2, 199, top + 38), rectEdit);
    m_grid.EndEditItem(FALSE);
}
