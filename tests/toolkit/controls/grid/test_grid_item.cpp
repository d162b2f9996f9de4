// The grid item: text of each value kind and back (with out-of-range text refused), value
// type locking, the in-place editors it makes, option cycling and typed characters, the
// background it chooses, data bars and colour scales, and its archive.
#include "grid_fixture.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPEdit.h"
#include "QVTPMaskEdit.h"
#include "QVTPVariantHelper.h"

#include <afxcmn.h>

#include <cstring>

namespace
{
COleVariant Typed(VARTYPE vt, LONGLONG n)
{
    COleVariant v;
    v.vt = vt;
    v.llVal = 0;
    switch (vt)
    {
    case VT_I2: v.iVal = (SHORT)n; break;
    case VT_UI1: v.bVal = (BYTE)n; break;
    case VT_UI2: v.uiVal = (USHORT)n; break;
    case VT_I4: case VT_INT: v.lVal = (LONG)n; break;
    case VT_UI4: case VT_UINT: v.ulVal = (ULONG)n; break;
    default: v.llVal = n; break;
    }
    return v;
}

struct TextCase
{
    VARTYPE vt;
    LONGLONG initial;
    LPCTSTR text;
    BOOL accepted;
    LPCTSTR after; // FormatValue after TextToValue
};

// Integer kinds: in range text is taken; text outside the kind's range (and a negative
// number for an unsigned kind) is refused and leaves the value as it was.
const TextCase kIntegerCases[] = {
    {VT_I2, 12, _T("-32768"), TRUE, _T("-32768")},
    {VT_I2, 12, _T("32767"), TRUE, _T("32767")},
    {VT_I2, 12, _T("70000"), FALSE, _T("12")},
    {VT_I2, 12, _T("-32769"), FALSE, _T("12")},
    {VT_I4, 7, _T("-5"), TRUE, _T("-5")},
    {VT_I4, 7, _T("2147483648"), FALSE, _T("7")},
    {VT_INT, 7, _T("-2147483649"), FALSE, _T("7")},
    {VT_INT, 7, _T("2147483647"), TRUE, _T("2147483647")},
    {VT_UI1, 9, _T("255"), TRUE, _T("255")},
    {VT_UI1, 9, _T("256"), FALSE, _T("9")},
    {VT_UI1, 9, _T("-1"), FALSE, _T("9")},
    {VT_UI2, 9, _T("65535"), TRUE, _T("65535")},
    {VT_UI2, 9, _T("70000"), FALSE, _T("9")},
    {VT_UI4, 9, _T("4294967295"), TRUE, _T("4294967295")},
    {VT_UI4, 9, _T("4294967296"), FALSE, _T("9")},
    {VT_UINT, 9, _T("-3"), FALSE, _T("9")},
    {VT_I8, 1, _T("-9223372036854775808"), TRUE, _T("-9223372036854775808")},
    {VT_I8, 1, _T("9223372036854775808"), FALSE, _T("1")},
    {VT_UI8, 1, _T("18446744073709551615"), TRUE, _T("18446744073709551615")},
    {VT_UI8, 1, _T("18446744073709551616"), FALSE, _T("1")},
    {VT_UI8, 1, _T("-1"), FALSE, _T("1")},
    {VT_UI8, 1, _T(""), TRUE, _T("0")},
};
} // namespace

TEST(GridItemText, IntegerKindsTakeInRangeTextAndRefuseTheRest)
{
    for (const TextCase& c : kIntegerCases)
    {
        CQVTPGridItem item(Typed(c.vt, c.initial));
        EXPECT_EQ(c.accepted, item.TextToValue(c.text)) << c.vt << " " << CStringA(c.text).GetString();
        EXPECT_STREQ(c.after, item.FormatValue()) << c.vt << " " << CStringA(c.text).GetString();
        EXPECT_EQ(c.vt, item.GetValue().vt);
    }
}

TEST(GridItemText, OtherKindsFormatAndParse)
{
    // Two decimals for both float kinds; an empty text reads as 0.
    CQVTPGridItem dbl(COleVariant(3.14159));
    EXPECT_STREQ(_T("3.14"), dbl.FormatValue());
    EXPECT_TRUE(dbl.TextToValue(_T("")));
    EXPECT_EQ(0.0, dbl.GetValue().dblVal);
    EXPECT_STREQ(_T("0.00"), dbl.FormatValue());
    EXPECT_TRUE(dbl.TextToValue(_T("-1.005e2")));
    EXPECT_DOUBLE_EQ(-100.5, dbl.GetValue().dblVal);

    CQVTPGridItem flt(COleVariant(2.5f));
    EXPECT_STREQ(_T("2.50"), flt.FormatValue());
    EXPECT_TRUE(flt.TextToValue(_T("0.25")));
    EXPECT_FLOAT_EQ(0.25f, flt.GetValue().fltVal);

    CQVTPGridItem str(COleVariant(_T("abc")));
    EXPECT_STREQ(_T("abc"), str.FormatValue());
    EXPECT_TRUE(str.TextToValue(_T("x y")));
    EXPECT_STREQ(_T("x y"), str.FormatValue());

    // A date is shown but never parsed from text.
    CQVTPGridItem date(COleVariant(COleDateTime(2024, 3, 5, 0, 0, 0)));
    EXPECT_FALSE(date.TextToValue(_T("3/6/2024")));
    EXPECT_EQ((DATE)COleDateTime(2024, 3, 5, 0, 0, 0), date.GetValue().date);

    // A kind the item does not parse at all.
    CQVTPGridItem empty;
    EXPECT_FALSE(empty.TextToValue(_T("1")));
    EXPECT_STREQ(_T(""), empty.FormatValue());
}

TEST_F(GridTest, BooleanItemUsesTheGridsTexts)
{
    AddColumns({100});
    CQVTPGridRow* pRow = MakeRow({COleVariant(true)});
    m_grid.AddRow(pRow);
    CQVTPGridItem* pItem = pRow->GetItem(0);
    EXPECT_EQ(0x21u, pItem->m_dwFlags);
    EXPECT_FALSE(pItem->m_bAllowEdit);
    EXPECT_STREQ(_T("True"), pItem->FormatValue());
    EXPECT_TRUE(pItem->TextToValue(_T("yes")));
    EXPECT_STREQ(_T("False"), pItem->FormatValue());
    EXPECT_TRUE(pItem->TextToValue(_T("True")));
    EXPECT_EQ(VARIANT_TRUE, pItem->GetValue().boolVal);
}

TEST(GridItemValue, SetValueKeepsTheFirstType)
{
    CQVTPGridItem item(COleVariant((long)5));
    item.SetValue(COleVariant(_T("text")), FALSE);
    EXPECT_EQ(VT_I4, item.GetValue().vt);
    EXPECT_EQ(5, item.GetValue().lVal);
    item.SetValue(COleVariant((long)8), FALSE);
    EXPECT_EQ(8, item.GetValue().lVal);

    CQVTPGridItem empty;
    empty.SetValue(COleVariant(_T("text")), FALSE);
    EXPECT_EQ(VT_BSTR, empty.GetValue().vt);

    // A by-reference value is copied as the value it refers to.
    LONG n = 42;
    VARIANT ref;
    ref.vt = VT_I4 | VT_BYREF;
    ref.plVal = &n;
    item.SetValue(ref, FALSE);
    n = 0;
    EXPECT_EQ(VT_I4, item.GetValue().vt);
    EXPECT_EQ(42, item.GetValue().lVal);
}

TEST(GridItemValue, VariantToTypeHelperConvertsOrGivesEmpty)
{
    EXPECT_EQ(VARIANT_TRUE, VariantToTypeHelper(COleVariant((long)3), VT_BOOL).boolVal);
    EXPECT_EQ(VARIANT_FALSE, VariantToTypeHelper(COleVariant((long)0), VT_BOOL).boolVal);
    const COleVariant n = VariantToTypeHelper(COleVariant(_T("17")), VT_I4);
    EXPECT_EQ(VT_I4, n.vt);
    EXPECT_EQ(17, n.lVal);
    EXPECT_EQ(VT_EMPTY, VariantToTypeHelper(COleVariant(_T("seventeen")), VT_I4).vt);
}

// ---- editors -------------------------------------------------------------------------------

TEST_F(GridTest, EditorsMadePerItem)
{
    AddColumns({120, 120, 120});
    CQVTPGridRow* pRow = MakeRow({COleVariant(_T("12-34")), COleVariant(_T("b")), COleVariant((long)5)});
    m_grid.AddRow(pRow);
    Layout();
    CQVTPGridItem* pMasked = pRow->GetItem(0);
    pMasked->m_strEditMask = _T("DD DD");
    pMasked->m_strEditTemplate = _T("__-__");
    CQVTPGridItem* pList = pRow->GetItem(1);
    pList->m_dwFlags |= CQVTPGridItem::HasList;
    pList->AddOption(_T("a"));
    pList->AddOption(_T("b"));
    CQVTPGridItem* pSpin = pRow->GetItem(2);
    pSpin->m_dwFlags |= CQVTPGridItem::HasSpin;
    pSpin->m_nMinValue = 1;
    pSpin->m_nMaxValue = 9;

    // A masked edit for an item with a mask; the text comes from the value.
    m_grid.SetCurSel(pRow, pMasked);
    ASSERT_TRUE(m_grid.EditItem(pRow));
    CQVTPMaskEdit* pMaskEdit = DYNAMIC_DOWNCAST(CQVTPMaskEdit, pMasked->m_pWndInPlace);
    ASSERT_NE(nullptr, pMaskEdit);
    EXPECT_TRUE(pMaskEdit->HasMask());
    CString str;
    pMaskEdit->GetWindowText(str);
    EXPECT_STREQ(_T("12-34"), str);
    ASSERT_TRUE(m_grid.EndEditItem(FALSE));
    EXPECT_EQ(nullptr, pMasked->m_pWndInPlace);

    // A drop-down list whose closed part ends one pixel below the cell, holding the options.
    m_grid.SetCurSel(pRow, pList);
    ASSERT_TRUE(m_grid.EditItem(pRow));
    ASSERT_NE(nullptr, pList->m_pWndCombo);
    EXPECT_FALSE(pList->m_pWndInPlace->IsKindOf(RUNTIME_CLASS(CQVTPMaskEdit)));
    CRect rectCombo;
    pList->m_pWndCombo->GetWindowRect(rectCombo);
    m_grid.ScreenToClient(rectCombo);
    EXPECT_EQ(pList->m_rect.bottom + 1, rectCombo.bottom);
    CRect rectEdit;
    pList->m_pWndInPlace->GetWindowRect(rectEdit);
    m_grid.ScreenToClient(rectEdit);
    EXPECT_EQ(rectEdit.left - 4, rectCombo.left);
    EXPECT_EQ(2, pList->m_pWndCombo->GetCount());
    // The edit stops before the drop button.
    EXPECT_EQ(pList->m_rectButton.left - 1, rectEdit.right);
    ASSERT_TRUE(m_grid.EndEditItem(FALSE));
    EXPECT_EQ(nullptr, pList->m_pWndCombo);

    // A spin control at the right of the edit with the item's range.
    m_grid.SetCurSel(pRow, pSpin);
    ASSERT_TRUE(m_grid.EditItem(pRow));
    ASSERT_NE(nullptr, pSpin->m_pWndSpin);
    int nLower = 0, nUpper = 0;
    pSpin->m_pWndSpin->GetRange32(nLower, nUpper);
    EXPECT_EQ(1, nLower);
    EXPECT_EQ(9, nUpper);
    CRect rectSpin;
    pSpin->m_pWndSpin->GetWindowRect(rectSpin);
    pSpin->m_pWndInPlace->GetWindowRect(rectEdit);
    EXPECT_EQ(rectEdit.right, rectSpin.left);
    ASSERT_TRUE(m_grid.EndEditItem(FALSE));
}

TEST_F(GridTest, ArchivedMaskOfUnequalLengthGivesAnEditWithoutMask)
{
    AddColumns({120});
    CQVTPGridRow* pRow = MakeRow({COleVariant(_T("1234"))});
    m_grid.AddRow(pRow);
    Layout();
    // An archive whose mask is longer than its template.
    CMemFile file;
    {
        CQVTPGridItem source(COleVariant(_T("1234")), 0, _T("DDDDD"), _T("____"));
        CArchive ar(&file, CArchive::store);
        source.WriteToArchive(ar);
    }
    file.SeekToBegin();
    CQVTPGridItem* pItem = pRow->GetItem(0);
    {
        CArchive ar(&file, CArchive::load);
        pItem->ReadFromArchive(ar, FALSE);
    }
    EXPECT_STREQ(_T("DDDDD"), pItem->m_strEditMask);
    m_grid.SetCurSel(pRow, pItem);
    ASSERT_TRUE(m_grid.EditItem(pRow));
    CQVTPMaskEdit* pEdit = DYNAMIC_DOWNCAST(CQVTPMaskEdit, pItem->m_pWndInPlace);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_FALSE(pEdit->HasMask());
    // Any text can be typed: nothing is refused by a mask.
    pEdit->SendMessage(WM_CHAR, _T('x'));
    CString str;
    pEdit->GetWindowText(str);
    EXPECT_NE(-1, str.Find(_T('x')));
    m_grid.EndEditItem(FALSE);
}

TEST_F(GridTest, EditedTextOutOfRangeKeepsTheValueAndTheEditor)
{
    AddColumns({120});
    CQVTPGridRow* pRow = MakeRow({Typed(VT_I2, 12)});
    m_grid.AddRow(pRow);
    Layout();
    CQVTPGridItem* pItem = pRow->GetItem(0);
    m_grid.SetCurSel(pRow, pItem);
    ASSERT_TRUE(m_grid.EditItem(pRow));
    pItem->m_pWndInPlace->SetWindowText(_T("70000"));
    EXPECT_FALSE(m_grid.EndEditItem(TRUE));
    EXPECT_EQ(12, pItem->GetValue().iVal);
    EXPECT_TRUE(m_grid.IsEditing());
    pItem->m_pWndInPlace->SetWindowText(_T("300"));
    EXPECT_TRUE(m_grid.EndEditItem(TRUE));
    EXPECT_EQ(300, pItem->GetValue().iVal);
}

TEST_F(GridTest, DoubleClickCyclesOptions)
{
    AddColumns({120});
    CQVTPGridRow* pRow = MakeRow({COleVariant(_T("C"))});
    m_grid.AddRow(pRow);
    Layout();
    CQVTPGridItem* pItem = pRow->GetItem(0);
    for (LPCTSTR s : {_T("A"), _T("B"), _T("C")})
        pItem->AddOption(s);
    m_grid.SetCurSel(pRow, pItem);
    ASSERT_TRUE(m_grid.EditItem(pRow));
    CString str;
    EXPECT_TRUE(pItem->OnDblClk(CPoint(1, 1)));
    pItem->m_pWndInPlace->GetWindowText(str);
    EXPECT_STREQ(_T("A"), str);
    EXPECT_STREQ(_T("A"), pItem->FormatValue());
    EXPECT_TRUE(pItem->OnDblClk(CPoint(1, 1)));
    EXPECT_STREQ(_T("B"), pItem->FormatValue());
    // A text that is no option: nothing happens.
    pItem->m_pWndInPlace->SetWindowText(_T("Z"));
    EXPECT_FALSE(pItem->OnDblClk(CPoint(1, 1)));
    m_grid.EndEditItem(FALSE);
}

TEST_F(GridTest, TypedLetterPicksTheNextOptionOfAReadOnlyItem)
{
    AddColumns({120});
    struct Case
    {
        LPCTSTR showing;
        LPCTSTR picked;
    } cases[] = {{_T("Banana"), _T("berry")}, {_T("berry"), _T("Banana")}};
    for (const Case& c : cases)
    {
        CQVTPGridRow* pRow = MakeRow({COleVariant(c.showing)});
        m_grid.AddRow(pRow);
        Layout();
        CQVTPGridItem* pItem = pRow->GetItem(0);
        for (LPCTSTR s : {_T("apple"), _T("Banana"), _T("berry")})
            pItem->AddOption(s);
        m_grid.SetCurSel(pRow, pItem);
        ASSERT_TRUE(m_grid.EditItem(pRow));
        pItem->m_bReadOnly = TRUE; // read-only: only the list choices remain
        EXPECT_FALSE(pItem->PushChar(_T('b')));
        EXPECT_STREQ(c.picked, pItem->FormatValue()) << CStringA(c.showing).GetString();
        // The editor closed.
        EXPECT_FALSE(pItem->m_bInPlaceEdit);
        EXPECT_EQ(nullptr, pItem->m_pWndInPlace);
    }
}

TEST_F(GridTest, TypedCharacterOfATextItemReplacesTheEditText)
{
    AddColumns({120, 120});
    CQVTPGridRow* pRow = MakeRow({COleVariant(_T("old")), COleVariant(_T("x"))});
    CQVTPGridRow* pNext = MakeRow({COleVariant(_T("next")), COleVariant(_T("y"))});
    m_grid.AddRow(pRow);
    m_grid.AddRow(pNext);
    Layout();
    CQVTPGridItem* pItem = pRow->GetItem(0);
    m_grid.SetCurSel(pRow, pItem);
    ASSERT_TRUE(m_grid.EditItem(pRow));
    EXPECT_TRUE(pItem->PushChar(_T('n')));
    CString str;
    pItem->m_pWndInPlace->GetWindowText(str);
    EXPECT_STREQ(_T("n"), str);
    // Enter while Enter does not end editing moves to the item below.
    m_grid.m_bEnterEndsEdit = FALSE;
    EXPECT_TRUE(pItem->PushChar(VK_RETURN));
    EXPECT_EQ(pNext->GetItem(0), m_grid.GetCurrentItem());

    // An editable item of a kind that is not typed closes its editor.
    CQVTPGridRow* pDateRow = MakeRow({COleVariant(COleDateTime(2024, 1, 2, 0, 0, 0)), COleVariant(_T("z"))});
    m_grid.AddRow(pDateRow);
    Layout();
    CQVTPGridItem* pDate = pDateRow->GetItem(0);
    m_grid.SetCurSel(pDateRow, pDate);
    ASSERT_TRUE(m_grid.EditItem(pDateRow));
    EXPECT_FALSE(pDate->PushChar(_T('1')));
    EXPECT_EQ(nullptr, pDate->m_pWndInPlace);
}

// ---- background ----------------------------------------------------------------------------

namespace
{
// A 32-bit memory bitmap to paint cells into.
class CellCanvas
{
public:
    CellCanvas(int cx, int cy)
    {
        CClientDC screen(NULL);
        m_dc.CreateCompatibleDC(&screen);
        m_bmp.CreateCompatibleBitmap(&screen, cx, cy);
        m_pOld = m_dc.SelectObject(&m_bmp);
        m_dc.FillSolidRect(0, 0, cx, cy, RGB(1, 2, 3));
    }
    ~CellCanvas() { m_dc.SelectObject(m_pOld); }
    CDC& DC() { return m_dc; }
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOld;
};
} // namespace

TEST_F(GridTest, BackgroundChoice)
{
    AddColumns({100});
    CQVTPGridRow* pEven = MakeRow({COleVariant(_T("e"))});
    CQVTPGridRow* pOdd = MakeRow({COleVariant(_T("o"))});
    m_grid.AddRow(pEven);
    m_grid.AddRow(pOdd);
    Layout();
    CQVTPGridColors& colors = m_grid.GetColorTheme();
    colors.m_clrText = RGB(10, 10, 10);
    colors.m_EvenColors.m_clrBackground = RGB(200, 0, 0);
    colors.m_EvenColors.m_clrText = RGB(0, 0, 200);
    colors.m_OddColors.m_clrBackground = RGB(0, 200, 0);
    colors.m_SelColors.m_clrBackground = RGB(0, 0, 90);
    colors.m_SelColors.m_clrText = RGB(255, 255, 0);
    const CRect cell(0, 0, 50, 20);

    {
        // Even row: its colour set, and its text colour since the item has none.
        CellCanvas canvas(60, 30);
        EXPECT_EQ(RGB(0, 0, 200), pEven->GetItem(0)->OnFillBackground(&canvas.DC(), cell));
        EXPECT_EQ(RGB(200, 0, 0), canvas.At(5, 5));
        // The fill starts one pixel below the cell's top.
        EXPECT_EQ(RGB(1, 2, 3), canvas.At(5, 0));
    }
    {
        // Odd row without a text colour of its own: the grid's text colour.
        CellCanvas canvas(60, 30);
        EXPECT_EQ(RGB(10, 10, 10), pOdd->GetItem(0)->OnFillBackground(&canvas.DC(), cell));
        EXPECT_EQ(RGB(0, 200, 0), canvas.At(5, 5));
    }
    {
        // The item's own colours beat the row colours.
        CQVTPGridItem* pItem = pEven->GetItem(0);
        pItem->m_clrBackground = RGB(7, 70, 140);
        pItem->m_clrText = RGB(1, 1, 1);
        CellCanvas canvas(60, 30);
        EXPECT_EQ(RGB(1, 1, 1), pItem->OnFillBackground(&canvas.DC(), cell));
        EXPECT_EQ(RGB(7, 70, 140), canvas.At(5, 5));
        pItem->m_clrBackground = pItem->m_clrText = (COLORREF)-1;
    }
    {
        // A selected item: the selection colours.
        CQVTPGridItem* pItem = pOdd->GetItem(0);
        pItem->Select(TRUE);
        CellCanvas canvas(60, 30);
        EXPECT_EQ(RGB(255, 255, 0), pItem->OnFillBackground(&canvas.DC(), cell));
        EXPECT_EQ(RGB(0, 0, 90), canvas.At(5, 5));
        pItem->Select(FALSE);
    }
    {
        // The focused cell in frame mode with the frame option: a dark frame, then the edit
        // background brush inside.
        m_grid.m_bFrameFocusedCell = TRUE;
        m_grid.m_bFrameCell = TRUE;
        CQVTPGridItem* pItem = pEven->GetItem(0);
        m_grid.SetCurSel(pEven, pItem);
        m_parent.ShowWindow(SW_SHOWNOACTIVATE);
        m_grid.SetFocus();
        ASSERT_EQ(m_grid.GetSafeHwnd(), ::GetFocus());
        CQVTPGridColors withBack = colors;
        withBack.m_clrBackground = RGB(250, 250, 250);
        m_grid.SetColorTheme(withBack);
        ASSERT_NE(nullptr, m_grid.GetEditBackBrush());
        {
            CellCanvas canvas(60, 30);
            pItem->OnFillBackground(&canvas.DC(), cell);
            EXPECT_EQ(qvtpGlobalData.ColorBtnDkShadow, canvas.At(0, 1));
            EXPECT_EQ(qvtpGlobalData.ColorBtnDkShadow, canvas.At(49, 10));
            EXPECT_EQ(RGB(250, 250, 250), canvas.At(5, 5));
        }
        // Without the edit background brush the theme fills the focused cell (the base
        // theme: the window colour).
        withBack.m_clrBackground = (COLORREF)-1;
        m_grid.SetColorTheme(withBack);
        ASSERT_EQ(nullptr, m_grid.GetEditBackBrush());
        {
            CellCanvas canvas(60, 30);
            pItem->OnFillBackground(&canvas.DC(), cell);
            EXPECT_EQ(qvtpGlobalData.ColorBtnDkShadow, canvas.At(0, 1));
            EXPECT_EQ(qvtpGlobalData.ColorWindow, canvas.At(5, 5));
        }
        m_parent.ShowWindow(SW_HIDE);
    }
}

TEST_F(GridTest, DataBarAtZeroAndFull)
{
    AddColumns({100});
    CQVTPGridRow* pRow = MakeRow({COleVariant((long)1)});
    m_grid.AddRow(pRow);
    Layout();
    CQVTPGridItem* pItem = pRow->GetItem(0);
    const CRect cell(0, 0, 52, 20);
    const COLORREF clrFill = RGB(205, 221, 249), clrFrame = RGB(156, 187, 243);

    pItem->m_nDataBarValue = 0;
    {
        CellCanvas canvas(60, 30);
        pItem->OnDrawDataBar(&canvas.DC(), cell);
        // One pixel wide, inside the 1-pixel inset.
        EXPECT_EQ(clrFrame, canvas.At(1, 5));
        EXPECT_EQ(RGB(1, 2, 3), canvas.At(2, 5));
        EXPECT_EQ(RGB(1, 2, 3), canvas.At(0, 5));
    }
    pItem->m_nDataBarValue = 100;
    {
        CellCanvas canvas(60, 30);
        pItem->OnDrawDataBar(&canvas.DC(), cell);
        EXPECT_EQ(clrFrame, canvas.At(1, 5));
        EXPECT_EQ(clrFrame, canvas.At(50, 5));
        EXPECT_EQ(RGB(1, 2, 3), canvas.At(51, 5));
        EXPECT_EQ(clrFill, canvas.At(25, 10));
        EXPECT_EQ(clrFrame, canvas.At(25, 1));
        EXPECT_EQ(clrFrame, canvas.At(25, 18));
    }
    // 50 of 50 inner pixels: the half bar ends at pixel 25.
    pItem->m_nDataBarValue = 50;
    {
        CellCanvas canvas(60, 30);
        pItem->OnDrawDataBar(&canvas.DC(), cell);
        EXPECT_EQ(clrFrame, canvas.At(25, 10));
        EXPECT_EQ(RGB(1, 2, 3), canvas.At(26, 10));
    }
    // Out of range: no bar.
    pItem->m_nDataBarValue = 101;
    {
        CellCanvas canvas(60, 30);
        pItem->OnDrawDataBar(&canvas.DC(), cell);
        EXPECT_EQ(RGB(1, 2, 3), canvas.At(1, 5));
    }
}

TEST_F(GridTest, ColorScaleMixesTheDefaultColours)
{
    AddColumns({100});
    CQVTPGridRow* pRow = MakeRow({COleVariant((long)1)});
    m_grid.AddRow(pRow);
    CQVTPGridItem* pItem = pRow->GetItem(0);
    // The middle of the scale is the middle colour itself.
    pItem->m_nColorScaleValue = 50;
    EXPECT_EQ(RGB(255, 235, 132), pItem->GetColorScaleColor());
    // Ends of the scale: the weighted mix keeps the HSV value of the middle colour (255), so the
    // end colours come out brightened: minimum (250, 149, 150) -> (255, 152, 153), maximum
    // (99, 190, 123) -> (133, 255, 165).
    pItem->m_nColorScaleValue = 0;
    EXPECT_EQ(RGB(255, 152, 153), pItem->GetColorScaleColor());
    pItem->m_nColorScaleValue = 100;
    EXPECT_EQ(RGB(133, 255, 165), pItem->GetColorScaleColor());
    pItem->m_nColorScaleValue = 250; // counts as 100
    EXPECT_EQ(RGB(133, 255, 165), pItem->GetColorScaleColor());
    // The grid's own colours: 75 weighs the maximum and the middle equally; the channel mean
    // (127.5, 255, 0) has hue 90 at full saturation and value, so red is half of 255.
    m_grid.SetColorScaleColors(RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0));
    pItem->m_nColorScaleValue = 75;
    const COLORREF clr = pItem->GetColorScaleColor();
    EXPECT_NEAR(128, GetRValue(clr), 1);
    EXPECT_EQ(255, GetGValue(clr));
    EXPECT_EQ(0, GetBValue(clr));
    // A selected item darkens the colour by a tenth.
    pItem->m_nColorScaleValue = 50;
    pItem->Select(TRUE);
    EXPECT_EQ(CQVTPDrawManager::DarkenColor(RGB(255, 255, 0), 0.1), pItem->GetColorScaleColor());
    EXPECT_NE(RGB(255, 255, 0), pItem->GetColorScaleColor());
}

// ---- archive -------------------------------------------------------------------------------

TEST(GridItemArchive, RoundTripKeepsStoredFieldsOnly)
{
    CQVTPGridItem source(COleVariant(_T("value")), 77, _T("AA"), _T("__"), _T("xyz"));
    source.AddOption(_T("one"));
    source.AddOption(_T("two"));
    source.m_nDropDownWidth = 61;
    source.m_nDropDownHeight = 222;
    source.m_bEnabled = FALSE;
    source.m_bAllowEdit = FALSE;
    source.m_dwFlags = 0x245;
    source.m_nMinValue = -3;
    source.m_nMaxValue = 30;
    source.m_clrBackground = RGB(1, 2, 3);
    source.m_clrText = RGB(4, 5, 6);
    source.m_iImage = 4;
    source.m_bReadOnly = TRUE;
    source.m_nDataBarValue = 40;

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
        ar << (DWORD)0xC0FFEE; // what follows must still be read in place
    }
    file.SeekToBegin();
    CQVTPGridItem copy;
    DWORD dwAfter = 0;
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
        ar >> dwAfter;
    }
    EXPECT_EQ(0xC0FFEEu, dwAfter);
    EXPECT_STREQ(_T("value"), copy.FormatValue());
    EXPECT_EQ(77u, copy.m_dwData);
    EXPECT_STREQ(_T("AA"), copy.m_strEditMask);
    EXPECT_STREQ(_T("__"), copy.m_strEditTemplate);
    EXPECT_STREQ(_T("xyz"), copy.m_strValidChars);
    ASSERT_EQ(2, copy.GetOptions().GetCount());
    EXPECT_STREQ(_T("one"), copy.GetOptions().GetHead());
    EXPECT_STREQ(_T("two"), copy.GetOptions().GetTail());
    EXPECT_EQ(61, copy.m_nDropDownWidth);
    EXPECT_EQ(222, copy.m_nDropDownHeight);
    EXPECT_FALSE(copy.m_bEnabled);
    EXPECT_FALSE(copy.m_bAllowEdit);
    EXPECT_EQ(0x245u, copy.m_dwFlags);
    EXPECT_EQ(-3, copy.m_nMinValue);
    EXPECT_EQ(30, copy.m_nMaxValue);
    EXPECT_EQ(RGB(1, 2, 3), copy.m_clrBackground);
    EXPECT_EQ(RGB(4, 5, 6), copy.m_clrText);
    EXPECT_EQ(4, copy.m_iImage);
    // Not stored.
    EXPECT_FALSE(copy.m_bReadOnly);
    EXPECT_EQ(-1, copy.m_nDataBarValue);

    // Skipping consumes the same bytes and changes nothing.
    file.SeekToBegin();
    CQVTPGridItem skipped(COleVariant((long)5));
    {
        CArchive ar(&file, CArchive::load);
        skipped.ReadFromArchive(ar, TRUE);
        ar >> dwAfter;
    }
    EXPECT_EQ(0xC0FFEEu, dwAfter);
    EXPECT_STREQ(_T("5"), skipped.FormatValue());
    EXPECT_EQ(50, skipped.m_nDropDownWidth);
}

TEST(GridItemArchive, ReadPastTheEndRaisesTheArchiveException)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << (WORD)VT_I4 << (LONG)5;
    }
    file.SeekToBegin();
    CQVTPGridItem item;
    CArchive ar(&file, CArchive::load);
    BOOL bRaised = FALSE;
    try
    {
        item.ReadFromArchive(ar, FALSE);
    }
    catch (CArchiveException* e)
    {
        bRaised = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
    }
    EXPECT_TRUE(bRaised);
}

TEST(GridItemArchive, DropDownSizesOutsideAWindowAreRefused)
{
    struct Case
    {
        int nWidth, nHeight;
        bool bTaken;
    } cases[] = {
        {0, 0, true},          {0x7FFF, 0x7FFF, true}, {-100000, 400, false},    {50, -1, false},
        {0x8000, 400, false},  {50, 0x7FFFFFFF, false}, {(int)0x80000000, 400, false},
    };
    for (const Case& c : cases)
    {
        CQVTPGridItem source(COleVariant(_T("v")));
        source.m_nDropDownWidth = c.nWidth;
        source.m_nDropDownHeight = c.nHeight;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            source.Serialize(ar);
        }
        file.SeekToBegin();
        CQVTPGridItem copy; // 50 x 400 until a stored size is taken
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
        EXPECT_EQ(!c.bTaken, !!bRefused) << c.nWidth << "x" << c.nHeight;
        EXPECT_EQ(c.bTaken ? c.nWidth : 50, copy.m_nDropDownWidth) << c.nWidth;
        EXPECT_EQ(c.bTaken ? c.nHeight : 400, copy.m_nDropDownHeight) << c.nHeight;
    }
}
