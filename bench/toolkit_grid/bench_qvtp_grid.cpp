// Figures of the grid: 10,000 rows of 5 columns laid out and one visible page painted into a
// memory DC, against DrawText of the same visible strings into the same DC (goal: 4 or less);
// a one-line scroll with its paint among 10,000 rows against the same among 100 rows (goal:
// 1.5 or less); and 10,000 row lookups by id in virtual mode, against the same count of plain
// array lookups.
#include "bench_timing.h"
#include <afx.h>
#include <afxwin.h>
#include <afxdisp.h>

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGridCtrl.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
// Paints the rows the way the window's paint does, into any DC.
class CBenchGrid : public CQVTPGridCtrl
{
public:
    void PaintRows(CDC* pDC) { OnDrawList(pDC); }
};

CQVTPGridRow* MakeVirtualRow(CQVTPGridCtrl*, int nIndex, LPARAM)
{
    CQVTPGridRow* pRow = new CQVTPGridRow(5);
    for (int c = 0; c < 5; c++)
        pRow->AddItem(new CQVTPGridItem(COleVariant((long)(nIndex * 5 + c))));
    return pRow;
}

void FillGrid(CBenchGrid& grid, CWnd* pParent, UINT nID, int nRows)
{
    grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), pParent, nID);
    grid.SetTreeMode(FALSE);
    for (int c = 0; c < 5; c++)
    {
        CString name;
        name.Format(_T("Column %d"), c);
        grid.InsertColumn(-1, name, 150);
    }
    for (int r = 0; r < nRows; r++)
    {
        CQVTPGridRow* pRow = new CQVTPGridRow(5);
        pRow->AddItem(new CQVTPGridItem(COleVariant((long)r)));
        pRow->AddItem(new CQVTPGridItem(COleVariant(r * 0.25)));
        CString text;
        text.Format(_T("Coil %05d"), r);
        pRow->AddItem(new CQVTPGridItem(COleVariant(text)));
        pRow->AddItem(new CQVTPGridItem(COleVariant((long)(r % 97))));
        pRow->AddItem(new CQVTPGridItem(COleVariant(_T("passed"))));
        grid.AddRow(pRow, FALSE);
    }
    grid.AdjustLayout();
}

// One line down and back up, each step painted: the cost of a one-line scroll.
double MillisecondsPerScrollStep(CBenchGrid& grid, CDC& dc)
{
    grid.SendMessage(WM_VSCROLL, SB_TOP);
    return MillisecondsPerRun(100, [&] {
        grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
        grid.PaintRows(&dc);
        grid.SendMessage(WM_VSCROLL, SB_LINEUP);
        grid.PaintRows(&dc);
    }) / 2;
}
} // namespace

int main()
{
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), _T("bench"), WS_POPUP, CRect(0, 0, 820, 620), NULL, 0);
    CBenchGrid grid;
    FillGrid(grid, &parent, 1, 10000);

    CDC dc;
    dc.Attach(CreateCompatibleDC(NULL));
    void* pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(800, 600), &pBits);
    HGDIOBJ hOld = SelectObject(dc.GetSafeHdc(), hbm);
    dc.SelectObject(&qvtpGlobalData.FontRegular);
    dc.SetBkMode(TRANSPARENT);

    const double msLayout = MillisecondsPerRun(20, [&] { grid.AdjustLayout(); });
    const double msPaint = MillisecondsPerRun(50, [&] { grid.PaintRows(&dc); });

    // The same visible strings in the same cells with plain DrawText.
    std::vector<CString> texts;
    std::vector<CRect> rects;
    const CRect rectList = grid.GetListRect();
    for (int r = 0; r < grid.GetRowCount(); r++)
    {
        CQVTPGridRow* pRow = grid.GetRow(r);
        CRect inter;
        if (!inter.IntersectRect(pRow->GetRect(), rectList))
            continue;
        for (int c = 0; c < pRow->GetItemCount(); c++)
        {
            texts.push_back(pRow->GetItem(c)->GetLabel());
            CRect rect = pRow->GetItem(c)->m_rect;
            rect.DeflateRect(3, 2);
            rects.push_back(rect);
        }
    }
    const double msDrawText = MillisecondsPerRun(50, [&] {
        for (size_t i = 0; i < texts.size(); i++)
            dc.DrawText(texts[i], rects[i], DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    });
    printf("grid: 10000 rows x 5 columns, %d visible cells\n", (int)texts.size());
    printf("  layout of all rows            %8.3f ms\n", msLayout);
    printf("  paint of the visible page     %8.3f ms\n", msPaint);
    printf("  DrawText of the same strings  %8.3f ms\n", msDrawText);
    printf("  paint / DrawText              %8.2f\n", msPaint / msDrawText);
    printf("  (layout + paint) / DrawText   %8.2f\n", (msLayout + msPaint) / msDrawText);

    CBenchGrid smallGrid;
    FillGrid(smallGrid, &parent, 3, 100);
    const double msScrollLarge = MillisecondsPerScrollStep(grid, dc);
    const double msScrollSmall = MillisecondsPerScrollStep(smallGrid, dc);
    printf("one-line scroll with its paint\n");
    printf("  10000 rows                    %8.3f ms\n", msScrollLarge);
    printf("  100 rows                      %8.3f ms\n", msScrollSmall);
    printf("  10000 rows / 100 rows         %8.2f\n", msScrollLarge / msScrollSmall);
    smallGrid.DestroyWindow();

    // Virtual mode: the first pass makes every row (pages of 100, at most 10 kept); the
    // second looks up rows of one cached page range.
    CBenchGrid virtualGrid;
    virtualGrid.Create(WS_CHILD, CRect(0, 0, 800, 600), &parent, 2);
    for (int c = 0; c < 5; c++)
        virtualGrid.InsertColumn(-1, _T("c"), 100);
    virtualGrid.EnableVirtualMode(MakeVirtualRow);
    virtualGrid.SetVirtualCachePages(100, 10);
    virtualGrid.SetVirtualRows(10000);
    const auto start = Clock::now();
    for (int i = 0; i < 10000; i++)
        virtualGrid.FindRowById(i);
    const double msFirst = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double msCached = MillisecondsPerRun(20, [&] {
        for (int i = 0; i < 10000; i++)
            virtualGrid.FindRowById(9000 + i % 1000);
    });
    std::vector<CQVTPGridRow*> plain(10000);
    for (int i = 0; i < 10000; i++)
        plain[i] = grid.GetRow(i);
    volatile INT_PTR sink = 0;
    const double msPlain = MillisecondsPerRun(20, [&] {
        for (int i = 0; i < 10000; i++)
            sink = sink + (INT_PTR)plain[(9000 + i % 1000)];
    });
    printf("virtual mode: 10000 FindRowById lookups\n");
    printf("  first pass (rows made)        %8.3f ms\n", msFirst);
    printf("  cached rows                   %8.3f ms\n", msCached);
    printf("  plain array lookups           %8.4f ms\n", msPlain);
    printf("  cached / plain                %8.1f\n", msCached / (msPlain > 0 ? msPlain : 1e-6));

    SelectObject(dc.GetSafeHdc(), hOld);
    DeleteObject(hbm);
    virtualGrid.DestroyWindow();
    grid.DestroyWindow();
    parent.DestroyWindow();
    return 0;
}
