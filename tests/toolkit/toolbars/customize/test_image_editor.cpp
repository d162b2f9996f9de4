// The button image editor on a 16 x 15 bitmap: the grid's cells, the tools (pencil with the
// system-colour mapping, fill, line, rectangle, ellipse, pick colour), clear, paste centred
// or cut, copy and paste through the clipboard, and the palette's state.
#include "QVTPGlobalData.h"
#include "QVTPImageEditDlg.h"
#include "QVTPToolbarButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
// Drives a live image editor dialog by window messages and direct calls, then reads the pixels of
// the bitmap it edits. The fixture builds a frame, a white bitmap and the dialog, which is handed
// the bitmap's address, so tests can prepare and check pixels behind the editor's back. Mouse
// strokes are given as cells and turned into client points from the area's current cell size.
// Message boxes go to a recording hook, so an error can't stop the run. System colours changed by
// a test are put back at the end, because they are process-wide.
const COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kGreen = RGB(0, 160, 0),
               kBlack = RGB(0, 0, 0), kBlue = RGB(0, 0, 255);
const int kW = 16, kH = 15;

using Cells = std::set<std::pair<int, int>>;

// A screen-compatible bitmap filled with one colour.
void MakeBitmap(CBitmap& bmp, int cx, int cy, COLORREF clr)
{
    // The bitmap is made from the screen DC because a fresh memory DC holds a monochrome bitmap,
    // and a bitmap compatible with that would lose the colours.
    CClientDC dcScreen(NULL);
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dcScreen, cx, cy));
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, cx, cy, clr);
    // Deselecting matters: GDI lets a bitmap be selected into only one DC at a time, so leaving it
    // here would block later users of it.
    dc.SelectObject(pOld);
}

void SetPixels(CBitmap& bmp, const Cells& cells, COLORREF clr)
{
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap* pOld = dc.SelectObject(&bmp);
    for (auto& c : cells)
        dc.SetPixel(c.first, c.second, clr);
    dc.SelectObject(pOld);
}

// The pixels of the bitmap that have the colour.
Cells PixelsOf(CBitmap& bmp, COLORREF clr)
{
    BITMAP bm = {};
    bmp.GetBitmap(&bm);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap* pOld = dc.SelectObject(&bmp);
    Cells cells;
    for (int y = 0; y < bm.bmHeight; y++)
        for (int x = 0; x < bm.bmWidth; x++)
            if (dc.GetPixel(x, y) == clr)
                cells.insert({x, y});
    dc.SelectObject(pOld);
    return cells;
}

// Comparing the result with an exact RGB value needs a true-colour display; with fewer bits GDI
// rounds colours such as RGB(1, 2, 3).
COLORREF PixelAt(CBitmap& bmp, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap* pOld = dc.SelectObject(&bmp);
    const COLORREF clr = dc.GetPixel(x, y);
    dc.SelectObject(pOld);
    return clr;
}

// All four bounds are inclusive, unlike a CRect: Rect(6, 5, 9, 8) gives 4 x 4 = 16 cells.
Cells Rect(int l, int t, int r, int b)
{
    Cells cells;
    for (int y = t; y <= b; y++)
        for (int x = l; x <= r; x++)
            cells.insert({x, y});
    return cells;
}

// On success the system owns the bitmap, so callers pass a detached handle and must not delete it.
// A real window is needed: opening with NULL leaves the clipboard without an owner after emptying,
// and SetClipboardData then fails.
BOOL PutOnClipboard(HWND hWnd, HBITMAP hbm)
{
    if (!::OpenClipboard(hWnd))
        return FALSE;
    ::EmptyClipboard();
    const BOOL bSet = ::SetClipboardData(CF_BITMAP, hbm) != NULL;
    ::CloseClipboard();
    return bSet;
}

// Global because the hook is a plain function with no way to reach the fixture; SetUp empties it
// for the next test.
std::vector<CString> g_messages;
// Answers IDOK at once instead of showing a box that would wait for a user.
int AFXAPI RecordMessage(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    g_messages.push_back(lpszText);
    return IDOK;
}

class ImageEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TearDown restores by index, so the order here and there must stay the same.
        saved = {qvtpGlobalData.ColorBtnText, qvtpGlobalData.ColorBtnShadow, qvtpGlobalData.ColorBtnFace,
                 qvtpGlobalData.ColorBtnHilite};
        // Allocated with new and never deleted here: a CFrameWnd deletes itself when its window is
        // destroyed.
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(NULL, _T("Editor"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        MakeBitmap(bitmap, kW, kH, kWhite);
        dlg.reset(new CQVTPImageEditDlg(&bitmap, frame, -1));
        // Created modeless, so no modal loop runs and the test keeps control. Idle processing must
        // therefore be sent by hand where a test depends on it.
        ASSERT_TRUE(dlg->Create(CQVTPImageEditDlg::IDD, frame));
        g_messages.clear();
        oldHook = AfxSetMessageBoxHook(RecordMessage);
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(oldHook);
        // The window goes before the C++ object, while the derived class can still handle the
        // destroy messages.
        dlg->DestroyWindow();
        dlg.reset();
        frame->DestroyWindow();
        qvtpGlobalData.ColorBtnText = saved[0];
        qvtpGlobalData.ColorBtnShadow = saved[1];
        qvtpGlobalData.ColorBtnFace = saved[2];
        qvtpGlobalData.ColorBtnHilite = saved[3];
    }
    CImagePaintArea& Area() { return dlg->GetPaintArea(); }
    // The client point at the centre of a cell.
    CPoint At(int x, int y)
    {
        // The 1 skips the frame pixel. With cells of 10 x 10, cell (3, 4) gives (1 + 30 + 5, 1 +
        // 40 + 5) = (36, 46).
        const CSize cell = Area().GetCellSize();
        return CPoint(1 + x * cell.cx + cell.cx / 2, 1 + y * cell.cy + cell.cy / 2);
    }
    // A drag over the grid from cell to cell through the cells between.
    void Drag(std::vector<std::pair<int, int>> path)
    {
        auto lparam = [this](std::pair<int, int> c) {
            const CPoint pt = At(c.first, c.second);
            return MAKELPARAM(pt.x, pt.y);
        };
        // SendMessage returns only after the area has handled the message, so the bitmap can be
        // read as soon as Drag ends. A path of one cell sends no moves, just a press and a release
        // on that cell. An empty path is not allowed, as front() and back() need an element.
        Area().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lparam(path.front()));
        for (size_t i = 1; i < path.size(); i++)
            Area().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, lparam(path[i]));
        Area().SendMessage(WM_LBUTTONUP, 0, lparam(path.back()));
    }
    void Tool(UINT nCmd) { dlg->SendMessage(WM_COMMAND, nCmd); }

    std::vector<COLORREF> saved;
    CFrameWnd* frame = NULL;
    CBitmap bitmap;
    std::unique_ptr<CQVTPImageEditDlg> dlg;
    AFX_MESSAGEBOX_HOOK oldHook = NULL;
};

TEST_F(ImageEditor, CellsDivideTheAreaLessItsFrame)
{
    CRect rect;
    Area().GetClientRect(&rect);
    // A width of at least 33 leaves 31 / 16 = 1 pixel or more per cell, so the cell width can't be
    // zero.
    ASSERT_GT(rect.Width(), 2 * kW);
    EXPECT_EQ(Area().GetCellSize(), CSize((rect.Width() - 2) / kW, (rect.Height() - 2) / kH));
    // Points map to cells from the grid's inner edge, clamped to the image.
    const CSize cell = Area().GetCellSize();
    EXPECT_EQ(Area().CellFromPoint(CPoint(1, 1)), CPoint(0, 0));
    // Pixel cell.cx is the last one of column 0, since (cx - 1) / cx = 0; one pixel further starts
    // column 1.
    EXPECT_EQ(Area().CellFromPoint(CPoint(cell.cx, cell.cy)), CPoint(0, 0));
    EXPECT_EQ(Area().CellFromPoint(CPoint(cell.cx + 1, 2 * cell.cy + 1)), CPoint(1, 2));
    EXPECT_EQ(Area().CellFromPoint(CPoint(rect.right + 50, rect.bottom + 50)), CPoint(kW - 1, kH - 1));
    // The palette holds the nine tools.
    std::vector<UINT> ids;
    for (int i = 0; i < dlg->GetPaletteBar().GetCount(); i++)
        ids.push_back(dlg->GetPaletteBar().GetButton(i)->m_nID);
    EXPECT_EQ(ids, (std::vector<UINT>{16901, 16902, 16903, 16904, 16905, 16906, 16907, 16908, 16909}));
}

TEST_F(ImageEditor, PaletteWrapsIntoRowsOfThreeWholeButtons)
{
    CQVTPToolBar& bar = dlg->GetPaletteBar();
    ASSERT_EQ(bar.GetCount(), 9);
    const CSize sizeButton = bar.GetButtonSize();
    CRect rectClient;
    bar.GetClientRect(&rectClient);
    for (int i = 0; i < 9; i++)
    {
        const CRect rect = bar.GetButton(i)->Rect();
        // Row i / 3, column i % 3; every button whole inside the bar.
        EXPECT_EQ(rect.Height(), sizeButton.cy) << i;
        // Button 7 is compared with button 6 for its row and with button 1 for its column.
        EXPECT_EQ(rect.top, bar.GetButton(3 * (i / 3))->Rect().top) << i;
        EXPECT_EQ(rect.left, bar.GetButton(i % 3)->Rect().left) << i;
        if (i >= 3)
        {
            // Without this, nine buttons in a single row would still pass the check on equal tops.
            EXPECT_GT(rect.top, bar.GetButton(i - 3)->Rect().top) << i;
        }
        EXPECT_LE(rect.bottom, rectClient.bottom) << i;
    }
}

TEST_F(ImageEditor, ShapesCoverTheirEndCells)
{
    struct Case
    {
        const char* name;
        UINT nTool;
        std::vector<std::pair<int, int>> path;
        Cells red;
    } cases[] = {
        // A pencil stroke sets every cell it passes.
        {"pencil", CQVTPImageEditDlg::CmdPencil, {{3, 4}, {4, 4}, {5, 5}}, {{3, 4}, {4, 4}, {5, 5}}},
        // Rectangle (2, 2)-(5, 4): the outline of cells 2-5 by 2-4.
        {"rectangle", CQVTPImageEditDlg::CmdRect, {{2, 2}, {4, 3}, {5, 4}},
         {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {2, 3}, {5, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}},
        // Dragged the other way it is the same rectangle.
        {"rectangle backwards", CQVTPImageEditDlg::CmdRect, {{5, 4}, {2, 2}},
         {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {2, 3}, {5, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}},
        // A line includes both ends.
        {"line across", CQVTPImageEditDlg::CmdLine, {{1, 1}, {4, 1}}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"line diagonal", CQVTPImageEditDlg::CmdLine, {{0, 0}, {3, 3}}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        // A press and release on one cell sets that pixel, whatever the shape.
        {"one-cell ellipse", CQVTPImageEditDlg::CmdEllipse, {{7, 7}}, {{7, 7}}},
        {"one-cell rectangle", CQVTPImageEditDlg::CmdRect, {{9, 3}}, {{9, 3}}},
    };
    for (const Case& c : cases)
    {
        // Clearing and then painting white gives the same start for every case, so red left by the
        // previous shape can't count.
        dlg->OnClear();
        SetPixels(bitmap, Rect(0, 0, kW - 1, kH - 1), kWhite);
        Area().SetColor(kRed);
        Tool(c.nTool);
        Drag(c.path);
        // Comparing whole sets catches stray cells as well as missing ones.
        EXPECT_EQ(PixelsOf(bitmap, kRed), c.red) << c.name;
    }
}

TEST_F(ImageEditor, EllipseStaysInsideItsCells)
{
    Area().SetColor(kRed);
    Tool(CQVTPImageEditDlg::CmdEllipse);
    Drag({{2, 2}, {11, 9}});
    const Cells red = PixelsOf(bitmap, kRed);
    ASSERT_FALSE(red.empty());
    // Its extreme cells touch the four sides of cells 2-11 by 2-9, never beyond; the middle
    // stays empty.
    int l = kW, t = kH, r = -1, b = -1;
    // The bounds start outside the image on the opposite sides, so the first red cell replaces all
    // four.
    for (auto& c : red)
    {
        l = std::min(l, c.first);
        t = std::min(t, c.second);
        r = std::max(r, c.first);
        b = std::max(b, c.second);
    }
    // CRect serves here only as four numbers to compare; right and bottom are the last red cells,
    // not one past them.
    EXPECT_EQ(CRect(l, t, r, b), CRect(2, 2, 11, 9));
    // The centre is ((2 + 11) / 2, (2 + 9) / 2) = (6, 5) in whole cells.
    EXPECT_EQ(red.count({6, 5}), 0u);
}

TEST_F(ImageEditor, FillStopsAtTheAreaOfThePixelColour)
{
    // A black wall at x = 8: a fill left of it reaches every white pixel left of it only.
    SetPixels(bitmap, Rect(8, 0, 8, kH - 1), kBlack);
    Area().SetColor(kBlue);
    Tool(CQVTPImageEditDlg::CmdFill);
    Drag({{2, 2}});
    // Columns 0-7 turn blue, 8 x 15 = 120 cells; the 7 x 15 = 105 beyond the wall stay white.
    EXPECT_EQ(PixelsOf(bitmap, kBlue), Rect(0, 0, 7, kH - 1));
    EXPECT_EQ(PixelsOf(bitmap, kWhite), Rect(9, 0, kW - 1, kH - 1));
}

TEST_F(ImageEditor, PickingAColourSwitchesBackToThePencil)
{
    SetPixels(bitmap, {{5, 5}}, kGreen);
    Tool(CQVTPImageEditDlg::CmdPickColor);
    EXPECT_EQ(Area().GetMode(), CImagePaintArea::ToolColor);
    Drag({{5, 5}});
    EXPECT_EQ(Area().GetMode(), CImagePaintArea::ToolPencil);
    EXPECT_EQ(Area().GetColor(), kGreen);
    // The pick has to reach the colour bar as well as the area, or the two would show different
    // colours.
    EXPECT_EQ(dlg->GetColorBar().GetColor(), kGreen);
    // The picked colour draws.
    Drag({{0, 0}});
    EXPECT_EQ(PixelAt(bitmap, 0, 0), kGreen);
}

TEST_F(ImageEditor, PencilWritesStandardColoursAsTheSystemColours)
{
    // Values that differ from the standard colours, so a mapped pixel can be told from one stored
    // as drawn.
    qvtpGlobalData.ColorBtnText = RGB(1, 2, 3);
    qvtpGlobalData.ColorBtnShadow = RGB(100, 101, 102);
    qvtpGlobalData.ColorBtnFace = RGB(200, 201, 202);
    qvtpGlobalData.ColorBtnHilite = RGB(250, 251, 252);
    struct Case
    {
        COLORREF clrDrawn;
        BOOL bMapping;
        COLORREF clrStored;
    } cases[] = {
        {RGB(0, 0, 0), TRUE, RGB(1, 2, 3)},
        {RGB(128, 128, 128), TRUE, RGB(100, 101, 102)},
        {RGB(192, 192, 192), TRUE, RGB(200, 201, 202)},
        {RGB(255, 255, 255), TRUE, RGB(250, 251, 252)},
        {kRed, TRUE, kRed},
        {RGB(0, 0, 0), FALSE, RGB(0, 0, 0)},
        {RGB(192, 192, 192), FALSE, RGB(192, 192, 192)},
    };
    int x = 0;
    for (const Case& c : cases)
    {
        Area().m_bMapSysColors = c.bMapping;
        Area().SetColor(c.clrDrawn);
        // Each case draws in its own column of row 1, so x also names the failing case.
        Drag({{x, 1}});
        EXPECT_EQ(PixelAt(bitmap, x, 1), c.clrStored) << x;
        x++;
    }
}

TEST_F(ImageEditor, PasteCentresASmallPictureAndCutsALargeOne)
{
    qvtpGlobalData.ColorBtnFace = RGB(200, 201, 202);
    // 4 x 4 red with one grey (transparent) pixel: lands at ((16 - 4) / 2, (15 - 4) / 2) = (6, 5).
    CBitmap small;
    MakeBitmap(small, 4, 4, kRed);
    SetPixels(small, {{0, 0}}, RGB(192, 192, 192));
    ASSERT_TRUE(PutOnClipboard(dlg->GetSafeHwnd(), (HBITMAP)small.Detach()));
    dlg->OnPaste();
    EXPECT_TRUE(g_messages.empty());
    Cells expected = Rect(6, 5, 9, 8);
    // The grey pixel at (0, 0) of the picture lands on (6, 5), leaving 15 red cells.
    expected.erase({6, 5});
    EXPECT_EQ(PixelsOf(bitmap, kRed), expected);
    // The transparent pixel and the surroundings of the picture both take the button face colour,
    // not the white that was there before.
    EXPECT_EQ(PixelAt(bitmap, 6, 5), RGB(200, 201, 202));
    EXPECT_EQ(PixelAt(bitmap, 0, 0), RGB(200, 201, 202));

    // 20 x 20 blue with a red mark at (15, 14) and (16, 14): the top-left 16 x 15 stays.
    CBitmap large;
    MakeBitmap(large, 20, 20, kBlue);
    SetPixels(large, {{15, 14}, {16, 14}}, kRed);
    ASSERT_TRUE(PutOnClipboard(dlg->GetSafeHwnd(), (HBITMAP)large.Detach()));
    dlg->OnPaste();
    // Centring would shift the picture by (16 - 20) / 2 = -2 and show both marks, at (13, 12) and
    // (14, 12). Cutting keeps the first in the last cell and drops the second, which is one column
    // too far right.
    EXPECT_EQ(PixelsOf(bitmap, kRed), (Cells{{15, 14}}));
    EXPECT_EQ(PixelsOf(bitmap, kBlue).size(), (size_t)(kW * kH - 1));
}

TEST_F(ImageEditor, CopyAndPasteIsARoundTrip)
{
    // Marks in two opposite corners reveal a shifted or cropped copy.
    const Cells red = {{0, 0}, {15, 14}, {7, 3}}, blue = {{1, 0}, {8, 8}};
    SetPixels(bitmap, red, kRed);
    SetPixels(bitmap, blue, kBlue);
    dlg->OnCopy();
    EXPECT_TRUE(g_messages.empty());
    dlg->OnClear();
    // The image must lose its marks first, otherwise a paste that did nothing would pass.
    EXPECT_TRUE(PixelsOf(bitmap, kRed).empty());
    dlg->OnPaste();
    EXPECT_EQ(PixelsOf(bitmap, kRed), red);
    EXPECT_EQ(PixelsOf(bitmap, kBlue), blue);
    // Three red and two blue cells leave 240 - 5 = 235 white.
    EXPECT_EQ(PixelsOf(bitmap, kWhite).size(), (size_t)(kW * kH) - 5);
}

TEST_F(ImageEditor, PasteIsDisabledWithoutABitmapOnTheClipboard)
{
    auto pasteButton = [this]() -> CQVTPToolbarButton* {
        CQVTPToolBar& bar = dlg->GetPaletteBar();
        return bar.GetButton(bar.CommandToIndex(CQVTPImageEditDlg::CmdPaste));
    };
    ASSERT_TRUE(::OpenClipboard(dlg->GetSafeHwnd()));
    ::EmptyClipboard();
    ::CloseClipboard();
    // MFC sends this message from its modal loop to refresh command states; here the test sends it
    // so the button follows the clipboard.
    dlg->SendMessage(WM_KICKIDLE);
    EXPECT_NE(pasteButton()->m_nStyle & CQVTPToolbarButton::StyleDisabled, 0u);
    // Pasting anyway tells and leaves the image.
    dlg->OnPaste();
    // Stops the test unless there is exactly one message, which also makes the index below valid.
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], _T("Can't paste bitmap image from the clipboard!"));
    EXPECT_EQ(PixelsOf(bitmap, kWhite).size(), (size_t)(kW * kH));

    // Copying puts a bitmap on the clipboard, so the next idle message enables the button again.
    dlg->OnCopy();
    dlg->SendMessage(WM_KICKIDLE);
    EXPECT_EQ(pasteButton()->m_nStyle & CQVTPToolbarButton::StyleDisabled, 0u);
    // The current tool is the checked one.
    Tool(CQVTPImageEditDlg::CmdLine);
    CQVTPToolBar& bar = dlg->GetPaletteBar();
    EXPECT_NE(bar.GetButton(bar.CommandToIndex(CQVTPImageEditDlg::CmdLine))->m_nStyle &
                  CQVTPToolbarButton::StyleChecked,
              0u);
    // The pencil must lose its check when the line tool gains it; no idle message is sent in
    // between.
    EXPECT_EQ(bar.GetButton(bar.CommandToIndex(CQVTPImageEditDlg::CmdPencil))->m_nStyle &
                  CQVTPToolbarButton::StyleChecked,
              0u);
}
} // namespace
