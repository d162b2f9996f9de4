// The grid window's members: finding rows in tree, flat and virtual modes, the virtual row
// cache, range selection inside a row, the posted layout message, the cell text routine,
// printing into a memory DC, and the check, colour and date-time cells inside a grid.
#include "grid_fixture.h"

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
