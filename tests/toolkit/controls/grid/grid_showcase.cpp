// A test grid in the station's dark VS2012 look, for looking at:
// grid_showcase.exe [seconds] [editor 0|1|2 (2: the colour popup of F1's mark)] [row header 0|1]
//                   [printed pages 0|1: the first three pages of 300 x 110 shown under the grid]
//                   [many rows 0|1: 10,000 coil rows more, scrolled to the middle, five rows selected]
#include <afx.h>
#include <afxwin.h>
#include <afxdisp.h>
#include <afxcmn.h>

#include "QVTPGridCtrl.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstdlib>

namespace
{
// Items go in column order, so an item's index is its column: main relies on 1 being the gap and 3
// the mark. A null pGroup puts the row at the top level. Adding with FALSE leaves the layout to
// main's AdjustLayout call.
CQVTPGridRow* AddStand(CQVTPGridCtrl& grid, CQVTPGridRow* pGroup, LPCTSTR lpszName, double dGap, bool bCooling,
                       COLORREF color, const COleDateTime& when)
{
    CQVTPGridRow* pRow = new CQVTPGridRow(5);
    pRow->AddItem(new CQVTPGridItem(COleVariant(lpszName)));
    pRow->AddItem(new CQVTPGridItem(COleVariant(dGap)));
    pRow->AddItem(new CQVTPGridCheckItem(bCooling, _T("Cooling")));
    pRow->AddItem(new CQVTPGridColorItem(color));
    pRow->AddItem(new CQVTPGridDateTimeItem(when, 0));
    if (pGroup != NULL)
        pGroup->AddSubRow(pRow, FALSE);
    else
        grid.AddRow(pRow, FALSE);
    return pRow;
}

CQVTPGridRow* AddGroup(CQVTPGridCtrl& grid, LPCTSTR lpszName)
{
    CQVTPGridRow* pGroup = new CQVTPGridRow(CString(lpszName));
    pGroup->AddItem(new CQVTPGridItem(COleVariant(lpszName)));
    for (int i = 1; i < 5; i++)
        pGroup->AddItem(new CQVTPGridItem(COleVariant()));
    grid.AddRow(pGroup, FALSE);
    return pGroup;
}
// Three round lights (red, amber, green) of 12 x 12 on a magenta mask.
void MakeLights(CImageList& images)
{
    images.Create(12, 12, ILC_COLOR24 | ILC_MASK, 0, 3);
    CClientDC screen(NULL);
    const COLORREF lights[] = {RGB(220, 40, 40), RGB(240, 180, 0), RGB(40, 170, 70)};
    for (COLORREF colour : lights)
    {
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bmp;
        // Made from the screen, not from dc: a new memory DC holds a monochrome bitmap, and one
        // compatible with it would lose the colours.
        bmp.CreateCompatibleBitmap(&screen, 12, 12);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 12, 12, RGB(255, 0, 255));
        CBrush brush(colour);
        CPen pen(PS_SOLID, 1, colour);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        CPen* pOldPen = dc.SelectObject(&pen);
        // GDI leaves out the right and bottom edges, so the light covers pixels 1 to 10 inside a
        // one-pixel magenta border.
        dc.Ellipse(1, 1, 11, 11);
        // The old objects go back before the pen and brush are destroyed, and bmp must leave dc
        // before the image list takes it, as a bitmap can be selected into only one DC at a time.
        dc.SelectObject(pOldPen);
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOld);
        images.Add(&bmp, RGB(255, 0, 255));
    }
}
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const int nEdit = argc > 2 ? atoi(argv[2]) : 1;
    const BOOL bRowHeader = argc > 3 ? atoi(argv[3]) != 0 : FALSE;
    const BOOL bPages = argc > 4 ? atoi(argv[4]) != 0 : FALSE;
    const BOOL bMany = argc > 5 ? atoi(argv[5]) != 0 : FALSE;
    CQVTPVisualManagerVS2012::SetStyle(1);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));

    CWnd frame;
    // The rectangle gives corners, so the frame is 540 high with pages and 400 without; the pages
    // end at y = 370 + 110 = 480. A system colour used as a class brush needs the + 1.
    if (!frame.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), _T("Grid"),
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                        CRect(20, 20, 1000, bPages ? 560 : 420), NULL, 0))
        return 1;
    CQVTPGridCtrl grid;
    grid.m_bVisualManagerStyle = TRUE;
    grid.m_bRowHeader = bRowHeader;
    if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 680, 360), &frame, 100))
        return 1;
    grid.UpdateColors();
    grid.InsertColumn(-1, _T("Stand"), 150);
    grid.InsertColumn(-1, _T("Gap mm"), 90, 1);
    grid.InsertColumn(-1, _T("Cooling"), 100);
    grid.InsertColumn(-1, _T("Mark"), 110);
    grid.InsertColumn(-1, _T("Checked at"), 170);
    grid.SetSortColumn(1, TRUE);

    const COleDateTime when(2026, 12, 12, 22, 40, 0);
    CQVTPGridRow* pRoughing = AddGroup(grid, _T("Roughing"));
    AddStand(grid, pRoughing, _T("R1"), 42.5, true, RGB(255, 0, 16), when);
    CQVTPGridRow* pR2 = AddStand(grid, pRoughing, _T("R2"), 31.25, false, RGB(0, 120, 215), when);
    CQVTPGridRow* pFinishing = AddGroup(grid, _T("Finishing"));
    CQVTPGridRow* pF1 = AddStand(grid, pFinishing, _T("F1"), 12.0, true, RGB(0, 160, 60), when);
    AddStand(grid, pFinishing, _T("F2"), 8.75, false, (COLORREF)-1, when);
    CQVTPGridRow* pF3 = AddStand(grid, pFinishing, _T("F3"), 5.5, true, RGB(250, 200, 0), when);
    pF3->GetItem(1)->m_nDataBarValue = 60;
    pF1->GetItem(1)->m_nColorScaleValue = 80;
    CQVTPGridRow* pCoiler = AddGroup(grid, _T("Coiler"));
    AddStand(grid, pCoiler, _T("DC1"), 3.0, false, RGB(128, 0, 128), when);
    pCoiler->Expand(FALSE);
    // The gap column's lights: below a third red, then amber, then green.
    CImageList lights;
    MakeLights(lights);
    grid.SetIconSet(1, &lights);
    // These values are separate from the gaps shown. With three images, 70 lies in 67..100 and
    // picks the third, F3's 10 the first and F1's 50 the second.
    pR2->GetItem(1)->m_nIconSetValue = 70;
    pF3->GetItem(1)->m_nIconSetValue = 10;
    pF1->GetItem(1)->m_nIconSetValue = 50;
    // F3's data bar in the column's own colours.
    CQVTPGridColorData bar;
    bar.m_clrBackground = RGB(70, 110, 170);
    bar.m_clrGradient = RGB(40, 60, 90);
    bar.m_clrBorder = RGB(90, 140, 210);
    grid.SetColumnDataBarColors(1, bar);
    // The unchecked cast holds only while AddStand puts the colour item at index 3.
    CQVTPGridColorItem* pMark = static_cast<CQVTPGridColorItem*>(pF1->GetItem(3));
    pMark->m_Colors.Add(RGB(255, 0, 16));
    pMark->m_Colors.Add(RGB(0, 120, 215));
    pMark->m_Colors.Add(RGB(0, 160, 60));
    pMark->m_Colors.Add(RGB(250, 200, 0));
    pMark->m_Colors.Add(RGB(128, 0, 128));
    pMark->m_Colors.Add(RGB(255, 255, 255));
    // One column for each colour added above, so the palette fills a single row.
    pMark->m_nColumnsNumber = 6;
    pMark->m_strAutoColor = _T("Automatic");
    pMark->m_strOtherColor = _T("More Colors...");
    if (bMany)
        for (int i = 0; i < 10000; i++)
        {
            CString strName;
            strName.Format(_T("Coil %05d"), i);
            // The gap climbs from 2.00 to 5.99 and starts again at i = 400; i % 256 keeps the red
            // part within a byte.
            AddStand(grid, NULL, strName, 2.0 + (i % 400) * 0.01, i % 3 == 0, RGB(i % 256, 90, 160), when);
        }
    // Must come before the selection and editing below, which work with the row positions and cell
    // rectangles of the last layout.
    grid.AdjustLayout();

    frame.ShowWindow(SW_SHOW);
    frame.UpdateWindow();
    grid.SetFocus();
    // An editor choice wins over the many-rows selection, and the default is 1, so seeing the
    // selected coils takes an explicit 0 as the second argument.
    if (nEdit == 1)
    {
        // An open editor on R2's gap.
        grid.SetCurSel(pR2, pR2->GetItem(1));
        grid.EditItem(pR2);
    }
    else if (nEdit == 2)
    {
        // F1's mark in edit with its colour popup open.
        grid.SetCurSel(pF1, pMark);
        // The button's rectangle is used only once editing has started; a click at its centre
        // opens the popup without a mouse message.
        if (grid.EditItem(pF1))
            pMark->DoClickButton(pMark->m_rectButton.CenterPoint());
    }
    else if (bMany)
    {
        // The middle of the coils, five rows selected from there.
        const int nMiddle = grid.GetRowCount() / 2;
        grid.SelectItem(CQVTPGridItemID(nMiddle, 0));
        grid.SelectRows(nMiddle, nMiddle + 4);
    }
    else
        grid.SetCurSel(pF1, pF1->GetItem(3));
    // Pages printed into a white memory bitmap, drawn under the grid.
    CClientDC dcFrame(&frame);
    CDC dcPages;
    CBitmap bmpPages;
    const CSize sizePage(300, 110);
    if (bPages)
    {
        dcPages.CreateCompatibleDC(&dcFrame);
        bmpPages.CreateCompatibleBitmap(&dcFrame, 3 * (sizePage.cx + 10), sizePage.cy);
        dcPages.SelectObject(&bmpPages);
        dcPages.FillSolidRect(0, 0, 3 * (sizePage.cx + 10), sizePage.cy, RGB(255, 255, 255));
        dcPages.SetTextColor(RGB(0, 0, 0));
        for (int i = 0; i < 3; i++)
        {
            // Pages sit 310 apart: page 1 spans x 310 to 610, with the grey divider from 610 to
            // 620.
            const CRect page(i * (sizePage.cx + 10), 0, i * (sizePage.cx + 10) + sizePage.cx, sizePage.cy);
            dcPages.FillSolidRect(page.right, 0, 10, sizePage.cy, RGB(128, 128, 128));
            // A page index past the grid's last page prints nothing and leaves its area white.
            grid.Print(&dcPages, page, i);
        }
    }
    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    // Only the time ends this loop. PeekMessage returns at once on an empty queue, where
    // GetMessage would wait and hold up the time check.
    while (GetTickCount() < dwEnd)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // Copied again on each pass, because a repaint of the frame erases this area with its
        // background brush.
        if (bPages)
            dcFrame.BitBlt(10, 370, 3 * (sizePage.cx + 10), sizePage.cy, &dcPages, 0, 0, SRCCOPY);
        Sleep(20);
    }
    frame.DestroyWindow();
    return 0;
}
