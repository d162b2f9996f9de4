// Toolbar items in the VS2012 dark look, for looking at (not run by CTest): a bar with an edit
// box showing its prompt, a flat editable combo whose list is open, an empty drop-down list
// with its prompt, a font combo and a font size combo.
// toolbar_items_showcase.exe [seconds] [open list: 0 none, 1 grade (default), 2 fonts, 3 the drop-down]
#include <afx.h>
#include <afxwin.h>

#include "QVTPGlobalData.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarEditBoxButton.h"
#include "QVTPToolbarFontCombo.h"
#include "QVTPDropDownToolbarButton.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstdlib>

namespace
{
// Paints only the dark backdrop; every other message takes the default handling. The class below
// has no background brush, so this fill is what gives the window its colour, and returning 1 tells
// Windows the erasing is done.
LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_ERASEBKGND)
    {
        RECT rc;
        GetClientRect(hwnd, &rc);
        HBRUSH br = CreateSolidBrush(RGB(45, 45, 48));
        FillRect(reinterpret_cast<HDC>(wParam), &rc, br);
        DeleteObject(br);
        return 1;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number counts as 0, so the window closes again at once.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    CQVTPVisualManagerVS2012::SetStyle(1);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));

    WNDCLASS wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = _T("QVTPToolbarItemsShowcase");
    RegisterClass(&wc);
    // WS_CLIPCHILDREN keeps the backdrop fill from painting over the toolbar.
    HWND hwnd = CreateWindow(wc.lpszClassName, _T("Toolbar items"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20,
                             760, 260, NULL, NULL, wc.hInstance, NULL);
    if (hwnd == NULL)
        return 1;
    // FromHandle gives a temporary wrapper, which MFC deletes during idle processing. The loop
    // below is a plain one with no idle step, so the pointer stays good.
    CWnd* pParent = CWnd::FromHandle(hwnd);

    CQVTPToolBar bar;
    bar.CreateToolBar(pParent);

    // The order of insertion matters: edit 0, grade 1, empty 2, font 3, size 4, shapes 5. The
    // GetButton calls below rely on these positions with unchecked casts, so a button added in
    // between shifts them.
    CQVTPToolbarEditBoxButton edit(200, -1, ES_AUTOHSCROLL, 120);
    edit.SetPrompt(_T("Coil number"));
    bar.InsertButtonCopy(edit);

    CQVTPToolbarComboBoxButton grade(201, -1, CBS_DROPDOWN, 110);
    for (LPCTSTR s : {_T("S235JR"), _T("S275JR"), _T("S355J2"), _T("S460M"), _T("DC01")})
        grade.AddItem(s);
    grade.SelectItem(2);
    bar.InsertButtonCopy(grade);

    CQVTPToolbarComboBoxButton empty(204, -1, CBS_DROPDOWNLIST, 90);
    empty.SetPrompt(_T("Stand"));
    bar.InsertButtonCopy(empty);

    bar.InsertButton(new CQVTPToolbarFontCombo(202, -1, 7, DEFAULT_CHARSET, CBS_DROPDOWNLIST, 150));
    CQVTPToolbarFontSizeCombo size(203, -1, CBS_DROPDOWN, 50);
    for (LPCTSTR s : {_T("8"), _T("9"), _T("10"), _T("12"), _T("14")})
        size.AddItem(s);
    size.SelectItem(2);
    bar.InsertButtonCopy(size);

    // A drop-down button over a hidden toolbar of three coloured squares.
    CQVTPDropDownToolBar shapes;
    // The style leaves out WS_VISIBLE, which keeps this bar off the window.
    shapes.CreateToolBar(pParent, WS_CHILD | CBRS_ALIGN_TOP, 0xE901);
    const UINT shapeIds[] = {301, 302, 303};
    shapes.SetButtons(shapeIds, 3);
    shapes.GetLockedImages()->SetImageSize(CSize(16, 15));
    // One image per shape id, in the order of shapeIds.
    for (COLORREF c : {RGB(220, 60, 60), RGB(60, 180, 75), RGB(0, 122, 204)})
    {
        CWindowDC dcScreen(NULL);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap glyph;
        // Made compatible with the screen, since a new memory DC holds a monochrome bitmap and
        // would lose the colours.
        glyph.CreateCompatibleBitmap(&dcScreen, 16, 15);
        CBitmap* pOld = dc.SelectObject(&glyph);
        dc.FillSolidRect(0, 0, 16, 15, RGB(192, 192, 192));
        // The 10 by 10 square leaves a margin of 3 pixels left, right and below, and 2 above.
        dc.FillSolidRect(3, 2, 10, 10, c);
        // Deselected before its handle is passed on, as a bitmap can be selected into only one DC
        // at a time.
        dc.SelectObject(pOld);
        shapes.GetLockedImages()->AppendBitmap((HBITMAP)glyph.GetSafeHandle());
    }
    CQVTPDropDownToolbarButton shapesButton(_T("Shapes"), &shapes);
    shapesButton.SetDefaultCommand(302);
    bar.InsertButtonCopy(shapesButton);
    bar.AdjustLayout();

    auto* font = static_cast<CQVTPToolbarFontCombo*>(bar.GetButton(3));
    font->SelectItem(0);
    bar.RedrawWindow();

    UpdateWindow(hwnd);
    // The grade list open, as after a click on its face.
    auto* pGrade = static_cast<CQVTPToolbarComboBoxButton*>(bar.GetButton(1));
    // A value other than 1, 2 or 3 opens nothing.
    const int nOpen = argc > 2 ? atoi(argv[2]) : 1;
    if (nOpen == 1)
        pGrade->GetComboBox()->ShowDropDown(TRUE);
    else if (nOpen == 2)
        font->GetComboBox()->ShowDropDown(TRUE);
    else if (nOpen == 3)
        static_cast<CQVTPDropDownToolbarButton*>(bar.GetButton(5))->DropDownToolbar(&bar);
    bar.RedrawWindow();

    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    // Time alone ends the loop. Each round empties the queue, so the open list keeps responding,
    // then sleeps to spare the processor.
    while (GetTickCount() < dwEnd)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    bar.DestroyWindow();
    // Also destroys the shapes bar, a child of this window.
    DestroyWindow(hwnd);
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
