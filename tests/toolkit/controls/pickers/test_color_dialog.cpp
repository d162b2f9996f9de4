// The colour dialog: the hexagon palette and grey row cells, the custom page's limits, the
// keyboard walk between the two pickers, the clipboard text and screen picking.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "QVTPColorDialog.h"
#include "QVTPGlobalData.h"

namespace
{
void PumpAll()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

class Host : public CWnd
{
public:
    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), _T("host"), WS_POPUP, CRect(0, 0, 300, 300), NULL, 0);
    }
};

std::unique_ptr<CQVTPColorPickerCtrl> MakePicker(CWnd* pParent, int nType, CSize size, CPalette* pPalette)
{
    std::unique_ptr<CQVTPColorPickerCtrl> picker(new CQVTPColorPickerCtrl);
    if (!picker->Create(_T(""), WS_CHILD | BS_OWNERDRAW, CRect(CPoint(0, 0), size), pParent, 1000 + nType))
        return nullptr;
    picker->SetType(nType);
    picker->SetPalette(pPalette);
    return picker;
}

int CellAt(CQVTPColorPickerCtrl& picker, CPoint pt)
{
    const auto& cells = picker.GetCells();
    for (int i = 0; i < cells.GetSize(); i++)
        if (cells[i]->HitTest(pt))
            return i;
    return -1;
}
} // namespace

TEST(ColorCells, SnappingTable)
{
    struct
    {
        BYTE c;
        int t;
        BYTE expect;
    } cases[] = {
        {5, 16, 0},     {250, 16, 255}, {120, 16, 128}, {140, 16, 128}, {200, 16, 192},
        {100, 16, 100}, {135, 7, 135},  {195, 7, 192},  {7, 0, 7},      {233, 16, 233},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQVTPCellObj::Snap(c.c, c.t), c.expect) << (int)c.c << " within " << c.t;
}

// A 182-pixel square: cell size 182 / 13 + 1 = 15, centre (91, 91). The ring-1 cell right of
// the centre has hue 0 and luminance 6/7 + 0.1: RGB(255, 233, 233). The ring-6 cell on the
// left of the centre row (steps of -7 and 12 pixels: x 91 - 84) has hue -180 and luminance
// 1/7 + 0.1: RGB(0, 124, 124) snapped to (0, 128, 128).
TEST(ColorCells, HexagonPaletteHas127CellsByRing)
{
    Host host;
    ASSERT_TRUE(host.Make());
    CPalette palette;
    LOGPALETTE lp = {0x300, 1, {{0, 0, 0, 0}}};
    ASSERT_TRUE(palette.CreatePalette(&lp));
    auto picker = MakePicker(&host, CQVTPColorPickerCtrl::Hex, CSize(182, 182), &palette);
    ASSERT_TRUE(picker);
    const auto& cells = picker->GetCells();
    ASSERT_EQ(cells.GetSize(), 127);
    EXPECT_EQ(cells[0]->m_Color, RGB(255, 255, 255));
    EXPECT_EQ(CPoint(cells[0]->m_X, cells[0]->m_Y), CPoint(91, 91));
    EXPECT_EQ(cells[0]->m_nSize, 15);
    EXPECT_EQ(CPoint(cells[1]->m_X, cells[1]->m_Y), CPoint(106, 91));
    EXPECT_EQ(cells[1]->m_Color, RGB(255, 233, 233));
    const int iLeft = CellAt(*picker, CPoint(91 - 84, 91));
    ASSERT_GE(iLeft, 0);
    EXPECT_EQ(cells[iLeft]->m_Color, RGB(0, 128, 128));
    // The hexagon's vertices: g = 7, h = int(15 x 0.577) / 2 = 4.
    EXPECT_EQ(CPoint(cells[0]->m_Points[0]), CPoint(84, 87));
    EXPECT_EQ(CPoint(cells[0]->m_Points[4]), CPoint(91, 98));
    host.DestroyWindow();
}

// A 182 x 30 row: b = min(13, 14) = 13, made even: 14; f = int(14 x 0.577 x 1.5) = 12;
// centre line 15; x0 = 0. White (14, 15) and black (167, 15) of size 28; greys 240, 225, ...
// at x = 42 + 7k on the rows 9 and 21 (195 snaps to 192).
TEST(ColorCells, GreyRowCells)
{
    Host host;
    ASSERT_TRUE(host.Make());
    CPalette palette;
    LOGPALETTE lp = {0x300, 1, {{0, 0, 0, 0}}};
    ASSERT_TRUE(palette.CreatePalette(&lp));
    auto picker = MakePicker(&host, CQVTPColorPickerCtrl::HexGrey, CSize(182, 30), &palette);
    ASSERT_TRUE(picker);
    const auto& cells = picker->GetCells();
    ASSERT_EQ(cells.GetSize(), 17);
    struct
    {
        int i;
        CPoint centre;
        int size;
        COLORREF color;
    } expect[] = {
        {0, {14, 15}, 28, RGB(255, 255, 255)}, {1, {42, 9}, 14, RGB(240, 240, 240)},
        {2, {49, 21}, 14, RGB(225, 225, 225)}, {4, {63, 21}, 14, RGB(192, 192, 192)},
        {15, {140, 9}, 14, RGB(30, 30, 30)},   {16, {167, 15}, 28, RGB(0, 0, 0)},
    };
    for (const auto& e : expect)
    {
        EXPECT_EQ(CPoint(cells[e.i]->m_X, cells[e.i]->m_Y), e.centre) << e.i;
        EXPECT_EQ(cells[e.i]->m_nSize, e.size) << e.i;
        EXPECT_EQ(cells[e.i]->m_Color, e.color) << e.i;
    }
    host.DestroyWindow();
}

namespace
{
class ColorDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Make());
        dlg.reset(new CQVTPColorDialog(RGB(0, 0, 0), 0, &host));
        ASSERT_TRUE(dlg->Create(CQVTPColorDialog::IDD, &host));
        ASSERT_NE(dlg->m_pColourSheetTwo, nullptr);
        ASSERT_NE(dlg->m_pColourSheetTwo->GetSafeHwnd(), (HWND)NULL);
    }
    void TearDown() override
    {
        dlg->DestroyWindow();
        dlg.reset();
        host.DestroyWindow();
        PumpAll();
    }
    CString Field(UINT nID) const
    {
        CString s;
        dlg->m_pColourSheetTwo->GetDlgItemText(nID, s);
        return s;
    }
    // The select button's click starts picking and returns when picking ends.
    void ClickSelect()
    {
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CQVTPColorDialog::IDC_SELECT, BN_CLICKED),
                         (LPARAM)dlg->m_btnColorSelect.GetSafeHwnd());
    }
    void Type(UINT nID, LPCTSTR lpszText) { dlg->m_pColourSheetTwo->SetDlgItemText(nID, lpszText); }
    Host host;
    std::unique_ptr<CQVTPColorDialog> dlg;
};
} // namespace

TEST_F(ColorDialogTest, CustomPageLimitsItsFields)
{
    struct
    {
        const char* name;
        UINT nID;
        LPCTSTR lpszTyped;
        LPCTSTR lpszShown;
        COLORREF expectColor; // -1: not checked
    } cases[] = {
        {"hue 300 is shown back as 255", CQVTPColorDialog::IDC_HUE_EDIT, _T("300"), _T("255"), (COLORREF)-1},
        {"a negative hue too", CQVTPColorDialog::IDC_HUE_EDIT, _T("-5"), _T("255"), (COLORREF)-1},
        {"red 300: red 255", CQVTPColorDialog::IDC_RED, _T("300"), _T("255"), RGB(255, 0, 0)},
        {"red -10: 0, not its low byte 246", CQVTPColorDialog::IDC_RED, _T("-10"), _T("0"), RGB(0, 0, 0)},
        {"not a number changes nothing", CQVTPColorDialog::IDC_RED, _T("abc"), _T("abc"), RGB(0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        Type(CQVTPColorDialog::IDC_RED, _T("0"));
        Type(c.nID, c.lpszTyped);
        EXPECT_EQ(Field(c.nID), CString(c.lpszShown)) << c.name;
        if (c.expectColor != (COLORREF)-1)
        {
            EXPECT_EQ(dlg->GetColor(), c.expectColor) << c.name;
        }
    }
}

TEST_F(ColorDialogTest, RedIntoTheFieldsUpdatesTheOtherPageAndTheClipboard)
{
    Type(CQVTPColorDialog::IDC_RED, _T("255"));
    EXPECT_EQ(dlg->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(Field(CQVTPColorDialog::IDC_HUE_EDIT), CString(_T("0")));
    EXPECT_EQ(Field(CQVTPColorDialog::IDC_LUM_EDIT), CString(_T("128"))); // 0.5 x 255 + 0.5
    EXPECT_EQ(Field(CQVTPColorDialog::IDC_SAT_EDIT), CString(_T("255")));
    EXPECT_EQ(dlg->m_wndColors.GetColor(), RGB(255, 0, 0));

    ASSERT_TRUE(dlg->CopyColorToClipboard());
    ASSERT_TRUE(::OpenClipboard(NULL));
    HANDLE h = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(h, (HANDLE)NULL);
    const CStringW text((LPCWSTR)::GlobalLock(h));
    ::GlobalUnlock(h);
    ::CloseClipboard();
    EXPECT_EQ(text, CStringW(L"RGB (255, 0, 0)"));
}

TEST_F(ColorDialogTest, KeysWalkFromTheHexagonsToTheGreysAndBack)
{
    CQVTPColorPage1* pPage = dlg->m_pColourSheetOne;
    ASSERT_NE(pPage, nullptr);
    CQVTPColorPickerCtrl& hex = pPage->m_hexpicker;
    CQVTPColorPickerCtrl& grey = pPage->m_hexpicker_greyscale;
    const auto& cells = hex.GetCells();
    ASSERT_EQ(cells.GetSize(), 127);
    // The lowest cell of the palette: Down finds no cell below it.
    int iLowest = 0;
    for (int i = 1; i < cells.GetSize(); i++)
        if (cells[i]->m_Y > cells[iLowest]->m_Y)
            iLowest = i;
    hex.SetColor(cells[iLowest]->m_Color);
    ASSERT_EQ(hex.GetSelectedCell(), iLowest);
    hex.SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(grey.GetColor(), RGB(255, 255, 255));
    EXPECT_EQ(dlg->GetColor(), RGB(255, 255, 255));
    grey.SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(hex.GetSelectedCell(), 1);
    EXPECT_EQ(dlg->GetColor(), cells[1]->m_Color);
    // Right from the centre goes to the ring-1 cell one size to the right.
    hex.SetColor(RGB(255, 255, 255));
    hex.SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(CPoint(cells[hex.GetSelectedCell()]->m_X, cells[hex.GetSelectedCell()]->m_Y),
              CPoint(cells[0]->m_X + cells[0]->m_nSize, cells[0]->m_Y));
}

// Esc while picking goes back to the colour that was new when picking began; a right
// click ends picking and keeps what the pointer read.
TEST_F(ColorDialogTest, ScreenPickingEscRestoresRightClickKeeps)
{
    CWinApp app(_T("VornaColorPickTest")); // picking runs the application's message loop
    dlg->SetNewColor(RGB(1, 2, 3));
    dlg->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    dlg->PostMessage(WM_KEYDOWN, VK_ESCAPE);
    ClickSelect();
    EXPECT_FALSE(dlg->IsPicking());
    EXPECT_EQ(dlg->GetColor(), RGB(1, 2, 3));

    dlg->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    dlg->PostMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
    ClickSelect();
    EXPECT_FALSE(dlg->IsPicking());
    EXPECT_NE(dlg->GetColor(), RGB(1, 2, 3));
}

namespace
{
// Hue, luminance and saturation (0 to 1) to red, green and blue, the textbook way (two
// ramps m1..m2 read at the hue and a third of the circle either side), to judge the
// pickers' colours independently of the draw manager.
COLORREF TextbookHls(double h, double l, double s)
{
    if (s == 0)
    {
        const int v = (int)(l * 255 + 0.5);
        return RGB(v, v, v);
    }
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    auto ramp = [&](double x) {
        x -= std::floor(x);
        const double v = x < 1.0 / 6 ? m1 + (m2 - m1) * x * 6
                         : x < 0.5   ? m2
                         : x < 2.0 / 3 ? m1 + (m2 - m1) * (2.0 / 3 - x) * 6
                                       : m1;
        return (int)(v * 255 + 0.5);
    };
    return RGB(ramp(h + 1.0 / 3), ramp(h), ramp(h - 1.0 / 3));
}

void ExpectNearColour(COLORREF actual, COLORREF expected, const char* what)
{
    EXPECT_LE(std::abs(GetRValue(actual) - GetRValue(expected)), 1) << what << std::hex << " " << actual;
    EXPECT_LE(std::abs(GetGValue(actual) - GetGValue(expected)), 1) << what << std::hex << " " << actual;
    EXPECT_LE(std::abs(GetBValue(actual) - GetBValue(expected)), 1) << what << std::hex << " " << actual;
}

int AsField(double v)
{
    return std::min(255, (int)(v * 255 + 0.5));
}
} // namespace

// The custom page's hue/saturation field and luminance bar under the mouse and the arrow
// keys: a point of the field is hue x / width and saturation 1 - y / height, a row of the
// bar (5 pixels off each end) is its luminance; a key moves a value by 0.05 and stops at
// the ends; the six fields and the new colour follow every change.
TEST_F(ColorDialogTest, HueFieldAndLuminanceBarFollowTheMouseAndTheArrowKeys)
{
    CQVTPColorPage2* pPage = dlg->m_pColourSheetTwo;
    CQVTPColorPickerCtrl& field = pPage->m_wndColor;
    CQVTPColorPickerCtrl& bar = pPage->m_wndLum;
    Type(CQVTPColorDialog::IDC_RED, _T("255")); // pure red: luminance 0.5
    CRect rectField, rectBar;
    field.GetClientRect(rectField);
    bar.GetClientRect(rectBar);
    ASSERT_GT(rectField.Width(), 20);
    ASSERT_GT(rectBar.Height(), 30);
    auto fieldsAre = [&](double h, double l, double s, const char* what) {
        EXPECT_EQ(Field(CQVTPColorDialog::IDC_HUE_EDIT), CString(std::to_string(AsField(h)).c_str())) << what;
        EXPECT_EQ(Field(CQVTPColorDialog::IDC_LUM_EDIT), CString(std::to_string(AsField(l)).c_str())) << what;
        EXPECT_EQ(Field(CQVTPColorDialog::IDC_SAT_EDIT), CString(std::to_string(AsField(s)).c_str())) << what;
        const COLORREF expected = TextbookHls(h, l, s);
        ExpectNearColour(dlg->GetColor(), expected, what);
        const CString rgb[] = {Field(CQVTPColorDialog::IDC_RED), Field(CQVTPColorDialog::IDC_GREEN),
                               Field(CQVTPColorDialog::IDC_BLUE)};
        ExpectNearColour(RGB(_ttoi(rgb[0]), _ttoi(rgb[1]), _ttoi(rgb[2])), expected, what);
    };
    auto click = [](CWnd& wnd, CPoint pt) {
        wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    };

    // A quarter of the width from the right, a quarter of the height from the top.
    const CPoint pt(rectField.Width() * 3 / 4, rectField.Height() / 4);
    const double h = (double)pt.x / rectField.Width(), s = 1.0 - (double)pt.y / rectField.Height();
    click(field, pt);
    fieldsAre(h, 0.5, s, "field clicked");
    double bh, bl, bs;
    bar.GetHLS(&bh, &bl, &bs);
    EXPECT_DOUBLE_EQ(bh, h) << "the bar shows the field's hue";
    EXPECT_DOUBLE_EQ(bs, s) << "and its saturation";

    field.SendMessage(WM_KEYDOWN, VK_RIGHT);
    fieldsAre(h + 0.05, 0.5, s, "Right");
    field.SendMessage(WM_KEYDOWN, VK_DOWN);
    fieldsAre(h + 0.05, 0.5, s - 0.05, "Down");

    // Past the right edge is the right edge: hue 1, and Right cannot go further.
    click(field, CPoint(rectField.Width() + 40, pt.y));
    fieldsAre(1.0, 0.5, s, "right edge");
    field.SendMessage(WM_KEYDOWN, VK_RIGHT);
    fieldsAre(1.0, 0.5, s, "Right at the end");

    // A row a quarter of the bar below its top (5 pixels in): luminance 0.75.
    const int nBarTop = 5, nBarBottom = rectBar.Height() - 5;
    const int y = nBarTop + (nBarBottom - nBarTop) / 4;
    const double l = (double)(nBarBottom - y) / (nBarBottom - nBarTop);
    click(bar, CPoint(3, y));
    fieldsAre(1.0, l, s, "bar clicked");
    double fh, fl, fs;
    field.GetHLS(&fh, &fl, &fs);
    EXPECT_DOUBLE_EQ(fl, l) << "the field takes the bar's luminance";
    bar.SendMessage(WM_KEYDOWN, VK_UP);
    fieldsAre(1.0, l + 0.05, s, "Up on the bar");
}

namespace
{
// The dialog run modally, with a double click on the hexagon right of the centre one
// posted as it starts; a Cancel follows, so a double click that does nothing ends it too.
class CDoubleClickedColorDialog : public CQVTPColorDialog
{
public:
    CDoubleClickedColorDialog() : CQVTPColorDialog(RGB(0, 0, 0), 0, NULL) {}
    COLORREF Clicked = (COLORREF)-1;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CQVTPColorDialog::OnInitDialog();
        CQVTPColorPickerCtrl& hex = m_pColourSheetOne->m_hexpicker;
        const auto& cells = hex.GetCells();
        const CPoint pt(cells[0]->m_X + cells[0]->m_nSize, cells[0]->m_Y);
        for (int i = 0; i < cells.GetSize(); i++)
            if (cells[i]->HitTest(pt))
                Clicked = cells[i]->m_Color;
        const LPARAM lp = MAKELPARAM(pt.x, pt.y);
        hex.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, lp);
        hex.PostMessage(WM_LBUTTONUP, 0, lp);
        hex.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, lp);
        hex.PostMessage(WM_LBUTTONUP, 0, lp);
        PostMessage(WM_COMMAND, IDCANCEL);
        return bResult;
    }
};
} // namespace

TEST(ColorDialogModal, DoubleClickOnAHexagonClosesWithItsColour)
{
    CDoubleClickedColorDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(dlg.Clicked, (COLORREF)-1);
    EXPECT_NE(dlg.Clicked, RGB(255, 255, 255)) << "a ring cell, not the centre";
    EXPECT_EQ(dlg.GetColor(), dlg.Clicked);
}
