// A row of toolbar buttons drawn by the buttons' own measuring and drawing in the VS2012
// look, two rows: light and dark. toolbar_buttons_showcase.exe [seconds]
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPCustomizeButton.h"
#include "QVTPGlobalData.h"
#include "QVTPToolBar.h"
#include "QVTPToolBarImages.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Paints one fixed set of toolbar buttons twice in a single popup window, once per VS2012 style,
// without creating a toolbar. The program fills the shared picture strip, builds two equal rows
// and publishes them through g_rows, then pumps messages for a limited time. Each WM_PAINT passes
// both rows to PaintRow, which switches the global style and then measures, places and draws the
// buttons from left to right. The strip and both g_rows entries must be ready before the window is
// created, because painting reads them without a check.
CQVTPToolBarImages g_strip;

// Four 16 x 15 pictures: a page, a folder, a disk and a gear-like square.
HBITMAP MakePictures()
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 64;
    // A negative height makes the bitmap top-down, so px[y * 64 + x] is row y counted from the
    // top; a positive one would turn the pictures upside down.
    bi.bmiHeader.biHeight = -15;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    DWORD* px = NULL;
    HBITMAP hbm = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&px, NULL, 0);
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 64; x++)
        {
            // Splits the strip column into a picture number and a column within it: x = 37 gives
            // picture 2, column 5.
            const int i = x / 16, u = x % 16;
            DWORD c = 0; // transparent
            switch (i)
            {
            case 0: // page
                // Inside the dark border, y % 3 == 0 puts grey text lines at y = 3, 6, 9 and 12,
                // from u = 5 to 10.
                if (u >= 3 && u <= 12 && y >= 1 && y <= 13)
                    c = (u == 3 || u == 12 || y == 1 || y == 13) ? 0xFF404040 : (y % 3 == 0 && u > 4 && u < 11 ? 0xFF808080 : 0xFFFFFFFF);
                break;
            case 1: // folder
                if (y >= 4 && y <= 13 && u >= 1 && u <= 14)
                    c = (y == 4 || y == 13 || u == 1 || u == 14) ? 0xFF8A6A10 : 0xFFE8C050;
                else if (y == 3 && u >= 1 && u <= 6)
                    c = 0xFF8A6A10;
                break;
            case 2: // disk
                if (u >= 2 && u <= 13 && y >= 1 && y <= 13)
                    c = (u >= 5 && u <= 10 && y <= 5) ? 0xFFD0D0D0 : 0xFF3060C0;
                break;
            default: // bold B
                // Two uprights, at u = 4 to 5 and 10 to 11, joined by bars at y = 2, 7 and 12.
                if (u >= 4 && u <= 11 && y >= 2 && y <= 12 && (u <= 5 || y == 2 || y == 7 || y == 12 || u >= 10))
                    c = 0xFF202020;
                break;
            }
            px[y * 64 + x] = c;
        }
    return hbm;
}

struct Row
{
    std::vector<std::unique_ptr<CQVTPToolbarButton>> buttons;
    // Index into buttons of the one drawn as hot; 1 is "Open" in the order MakeRow adds them.
    int highlighted = 1;
    // Owned here because the chevron is handed a plain pointer to it. Moving a Row moves only the
    // owning pointers, so the address in the chevron's list stays valid.
    std::unique_ptr<CQVTPToolbarButton> hidden;
};

// Appends a button that the row owns and returns a borrowed pointer to it. The pointer survives
// later additions, since a growing vector moves the unique_ptr and not the button. The style is
// assigned, not combined with an earlier one.
CQVTPToolbarButton* Add(Row& row, int image, LPCTSTR text, BOOL showText, UINT style = 0, BOOL below = FALSE)
{
    row.buttons.emplace_back(new CQVTPToolbarButton(0, image, text, FALSE, TRUE));
    CQVTPToolbarButton* b = row.buttons.back().get();
    b->m_bText = showText;
    b->m_nStyle = style;
    b->m_bTextBelow = below;
    return b;
}

Row MakeRow()
{
    Row row;
    Add(row, 0, _T("&New"), TRUE);
    Add(row, 1, _T("&Open"), TRUE); // hot
    Add(row, 2, _T("&Save"), TRUE, CQVTPToolbarButton::StyleDisabled);
    CQVTPToolbarButton* sep = Add(row, 0, NULL, FALSE, CQVTPToolbarButton::StyleSeparator);
    sep->m_iImage = 0;
    Add(row, 3, _T("Bold"), FALSE, CQVTPToolbarButton::StyleChecked);
    Add(row, 2, _T("Disabled"), FALSE, CQVTPToolbarButton::StyleDisabled);
    Add(row, 1, _T("Build all"), FALSE, 0, TRUE);
    Add(row, -1, _T("E&xit"), TRUE);
    Add(row, -1, _T("Text && more"), TRUE, CQVTPToolbarButton::StyleDisabled);
    // The options button, with one button that did not fit.
    row.hidden.reset(new CQVTPToolbarButton(0, 0, _T("Hidden"), FALSE, TRUE));
    CCustomizeButton* pChevron = new CCustomizeButton(1, _T("Customize..."));
    pChevron->GetInvisibleButtons().AddTail(row.hidden.get());
    row.buttons.emplace_back(pChevron);
    return row;
}

// Draws one row into a band 70 pixels high that starts at top. The style is global, so it is set
// here before any colour is read; otherwise both bands would come out in the style set last.
void PaintRow(CDC* pDC, Row& row, int style, int top, int width)
{
    CQVTPVisualManagerVS2012::SetStyle(style);
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    CQVTPVisualManagerVS2012* pVS = DYNAMIC_DOWNCAST(CQVTPVisualManagerVS2012, pTheme);
    // The plain bar colour serves as a fallback when the current manager is not the VS2012 one.
    const COLORREF clrBar = pVS != NULL ? pVS->ColorToolBarGradientLight : qvtpGlobalData.ColorBarFace;
    pDC->FillSolidRect(0, top, width, 70, clrBar);
    // The font is selected before measuring, so that the text widths found by CalcButtonSize fit
    // the text drawn later.
    CFont* pOld = pDC->SelectObject(&qvtpGlobalData.FontRegular);
    pDC->SetBkMode(TRANSPARENT);
    CQVTPImagesDrawState ds;
    // Opens the drawing sequence on the strip once for the whole row; EndDrawSequence closes it
    // with the same state object.
    g_strip.BeginDrawSequence(ds);
    int x = 6;
    int index = 0;
    for (auto& b : row.buttons)
    {
        const CSize size = b->CalcButtonSize(pDC, CSize(23, 22), TRUE);
        const CRect rect(CPoint(x, top + 6), size);
        // The button gets its rectangle before it is drawn, at the place just worked out from its
        // size.
        b->SetRect(rect);
        if (b->m_nStyle & CQVTPToolbarButton::StyleSeparator)
            pTheme->OnDrawSeparator(pDC, NULL, rect, TRUE);
        else
            b->DrawButton(pDC, rect, &g_strip, TRUE, FALSE, index == row.highlighted, TRUE, TRUE);
        // Leaves a gap of 2 pixels: a button 23 wide at x = 6 puts the next one at 31.
        x += size.cx + 2;
        index++;
    }
    g_strip.EndDrawSequence(ds);
    // The old font goes back in before the device context is given up in EndPaint.
    pDC->SelectObject(pOld);
}

// Borrowed pointers to the two rows that live in main, which destroys the window before they go
// out of scope.
Row* g_rows[2];

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT)
    {
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region; without it Windows would keep sending
        // WM_PAINT.
        HDC hdc = BeginPaint(hwnd, &ps);
        CDC* pDC = CDC::FromHandle(hdc);
        RECT rc;
        GetClientRect(hwnd, &rc);
        PaintRow(pDC, *g_rows[0], 0, 0, rc.right);
        // The second band starts where the first ends, and 2 * 70 fills the 140 pixel height of
        // the borderless window.
        PaintRow(pDC, *g_rows[1], 1, 70, rc.right);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number gives 0, so the window closes almost at once.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    CQVTPVisualManagerVS2012::SetStyle(0);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    qvtpGlobalData.ShowKeyboardCues = TRUE;
    g_strip.SetImageSize(CSize(16, 15));
    HBITMAP hbm = MakePictures();
    // The bitmap is 64 pixels wide and a picture 16, which gives the image indexes 0 to 3 used in
    // MakeRow; -1 there means no picture.
    g_strip.AppendBitmap(hbm, TRUE);
    DeleteObject(hbm);

    Row light = MakeRow(), dark = MakeRow();
    g_rows[0] = &light;
    g_rows[1] = &dark;

    WNDCLASS wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = _T("QVTPToolbarButtonsShowcase");
    RegisterClass(&wc);
    HWND hwnd = CreateWindow(wc.lpszClassName, _T("Toolbar buttons"), WS_POPUP | WS_VISIBLE, 20, 20, 640, 140, NULL,
                             NULL, wc.hInstance, NULL);
    if (hwnd == NULL)
        return 1;
    UpdateWindow(hwnd);
    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        // Empties the queue on each turn; the short sleep afterwards keeps the wait from using a
        // whole processor core.
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    DestroyWindow(hwnd);
    // Comes after DestroyWindow, so no paint can ask for the visual manager once it is gone.
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
