// The themed list view and header: column-click sorting, sort marks with and without
// multiple sort, the shaded sorted column, custom-draw answers, the empty header.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPGlobalData.h"
#include "QVTPListCtrl.h"
#include "listsres.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The same id creates the list and fills the hand-built notifications, so a forged WM_NOTIFY names
// its sender as a real one would.
const UINT kListId = 201;

// Compares the items' numbers; a cell font for column 2.
class CNumberList : public CQVTPListCtrl
{
public:
    // Must live as long as the list, because GetCellFont hands out the bare handle and keeps no
    // other reference.
    CFont m_font;
    CNumberList() { m_font.CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Tahoma")); }
    // Works on the item data from SetUp and ignores the third argument, so sorting by column 1
    // gives the same order as by column 0. With values 1 to 3 the subtraction cannot overflow.
    int CompareItems(LPARAM l1, LPARAM l2, int) override { return (int)(l1 - l2); }
    // NULL means the cell has no font of its own; the custom-draw test expects such cells to be
    // answered with 0.
    HFONT GetCellFont(int, int nColumn, DWORD_PTR) override
    {
        return nColumn == 2 ? (HFONT)m_font.GetSafeHandle() : NULL;
    }
};

// What the header passed for one item, with the font that was selected in the device context at
// that moment.
struct DrawCall
{
    int index;
    CRect rect;
    HGDIOBJ font;
};

class CRecordingHeader : public CQVTPHeaderCtrl
{
public:
    std::vector<DrawCall> calls;
    // The font is read before the base class draws, so the record holds what the caller selected
    // for the item and not what the drawing may leave behind.
    void OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bPressed, BOOL bHot) override
    {
        calls.push_back({iItem, rect, ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT)});
        CQVTPHeaderCtrl::OnDrawItem(pDC, iItem, rect, bPressed, bHot);
    }
};

class ListCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 400, 300), NULL,
                                      0));
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &m_parent, kListId));
        // The widths place column 1 at x 60 to 139, and the pixel positions in the colour band
        // test depend on that.
        m_list.InsertColumn(0, _T("A"), LVCFMT_LEFT, 60);
        m_list.InsertColumn(1, _T("B"), LVCFMT_LEFT, 80);
        m_list.InsertColumn(2, _T("C"), LVCFMT_LEFT, 80);
        // Neither ascending nor descending, so both sort directions visibly change the order.
        const int values[] = {3, 1, 2};
        for (int i = 0; i < 3; i++)
        {
            CString str;
            str.Format(_T("%d"), values[i]);
            int n = m_list.InsertItem(i, str);
            // Sorting and Order() read this number, not the item's text.
            m_list.SetItemData(n, values[i]);
        }
    }
    // Shift is released first, because the keyboard state belongs to the thread and would
    // otherwise carry over into the next test.
    void TearDown() override
    {
        SetShift(false);
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Sends the parent what a header click would cause. The parent is a plain CWnd, so the list
    // sees the message through MFC's reflection, which finds the control by hwndFrom.
    void ClickColumn(int nColumn)
    {
        NMLISTVIEW nm = {};
        nm.hdr.hwndFrom = m_list.GetSafeHwnd();
        nm.hdr.idFrom = kListId;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iItem = -1;
        nm.iSubItem = nColumn;
        m_parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&nm);
    }
    // Takes the same reflected route as ClickColumn. The caller sets the draw stage and the cell;
    // the answer comes back both as the return value and as colours written into cd.
    LRESULT CustomDraw(NMLVCUSTOMDRAW& cd)
    {
        cd.nmcd.hdr.hwndFrom = m_list.GetSafeHwnd();
        cd.nmcd.hdr.idFrom = kListId;
        cd.nmcd.hdr.code = NM_CUSTOMDRAW;
        return m_parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&cd);
    }
    // Changes the calling thread's key table, which GetKeyState reads; the high bit 0x80 means
    // down. The whole table is read first so that the other keys keep their state.
    static void SetShift(bool bDown)
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = bDown ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    std::vector<int> Order()
    {
        std::vector<int> v;
        for (int i = 0; i < m_list.GetItemCount(); i++)
            v.push_back((int)m_list.GetItemData(i));
        return v;
    }

    CWnd m_parent;
    CNumberList m_list;
};

TEST_F(ListCtrlTest, ColumnClickSortsAscendingThenDescending)
{
    ClickColumn(0);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Order());
    EXPECT_EQ(1, m_list.GetHeaderCtrl().GetColumnState(0));
    EXPECT_EQ(0, m_list.GetSortColumn());
    ClickColumn(0);
    EXPECT_EQ((std::vector<int>{3, 2, 1}), Order());
    EXPECT_EQ(-1, m_list.GetHeaderCtrl().GetColumnState(0));
    // The third click goes back to ascending: the cycle has two states and no unsorted step
    // between them.
    ClickColumn(0);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Order());
}

TEST_F(ListCtrlTest, ShiftClickAddsASortMarkOnlyWithMultipleSort)
{
    CQVTPHeaderCtrl& header = m_list.GetHeaderCtrl();
    ASSERT_NE((HWND)NULL, header.GetSafeHwnd());
    // mark0 and mark1 are the column states after a click on column 0 and then one on column 1.
    // Column 0 keeps its mark only when multiple sort is on and Shift is down.
    struct Case
    {
        BOOL multiple;
        bool shift;
        int mark0, mark1;
    } cases[] = {
        {FALSE, false, 0, 1},
        {FALSE, true, 0, 1},
        {TRUE, false, 0, 1},
        {TRUE, true, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "multiple " << c.multiple << " shift " << c.shift);
        // The cases share one header, so the marks of the case before must go; a column still
        // marked ascending could turn to -1 on the next click.
        header.SetSortColumn(-1);
        header.EnableMultipleSort(c.multiple);
        ClickColumn(0);
        // Shift covers the second click alone; the first one is a plain click in each case.
        SetShift(c.shift);
        ClickColumn(1);
        SetShift(false);
        EXPECT_EQ(c.mark0, header.GetColumnState(0));
        EXPECT_EQ(c.mark1, header.GetColumnState(1));
    }
}

TEST_F(ListCtrlTest, SortedColumnBandInTheMarkedColour)
{
    m_list.SetBkColor(RGB(200, 100, 50));
    // The marked colour is derived from the background, so it is updated after SetBkColor.
    m_list.UpdateMarkedColor();
    // Each channel scaled by 0.97 and rounded.
    const COLORREF clrMarked = RGB(194, 97, 49);
    // The channels give 200 * 0.97 = 194, 100 * 0.97 = 97 and 50 * 0.97 = 48.5, which rounds up to
    // 49.
    EXPECT_EQ(clrMarked, m_list.GetMarkedColor());
    m_list.Sort(1);

    CClientDC screen(&m_list);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // Made from the window's device context: a bitmap compatible with the fresh memory context
    // would be monochrome and lose the colours.
    bmp.CreateCompatibleBitmap(&screen, 300, 200);
    CBitmap* pOld = dc.SelectObject(&bmp);
    struct Case
    {
        BOOL mark;
        COLORREF inBand;
    } cases[] = {{FALSE, RGB(200, 100, 50)}, {TRUE, clrMarked}};
    for (const Case& c : cases)
    {
        // Black matches none of the expected colours, so a pixel the erase leaves out fails
        // instead of passing with the previous case's paint.
        dc.FillSolidRect(0, 0, 300, 200, RGB(0, 0, 0));
        m_list.EnableMarkSortedColumn(c.mark, FALSE);
        m_list.SendMessage(WM_ERASEBKGND, (WPARAM)dc.GetSafeHdc());
        // x 100 and 61 lie in column 1 (60 to 139), the second just inside its left edge; 30 lies
        // in column 0 and 160 in column 2, which must keep the plain background.
        EXPECT_EQ(c.inBand, dc.GetPixel(100, 150));
        EXPECT_EQ(c.inBand, dc.GetPixel(61, 150));
        EXPECT_EQ(RGB(200, 100, 50), dc.GetPixel(30, 150));
        EXPECT_EQ(RGB(200, 100, 50), dc.GetPixel(160, 150));
    }
    // The bitmap is destroyed before dc, being declared after it, and GDI does not delete a bitmap
    // that is still selected.
    dc.SelectObject(pOld);
}

TEST_F(ListCtrlTest, CustomDrawAnswersPerStage)
{
    m_list.SetBkColor(RGB(200, 100, 50));
    m_list.SetTextColor(RGB(1, 2, 3));
    m_list.UpdateMarkedColor();
    m_list.Sort(1);
    m_list.EnableMarkSortedColumn(TRUE, FALSE);
    CClientDC dc(&m_list);
    // Kept to check that the post-paint stage puts the context's font back.
    HGDIOBJ hOriginal = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);

    NMLVCUSTOMDRAW cd = {};
    cd.nmcd.hdc = dc.GetSafeHdc();
    // The stages follow the order a list view sends them: the answer to one asks for the next
    // finer one, from control to item to cell.
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(CDRF_NOTIFYITEMDRAW, CustomDraw(cd));
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    EXPECT_EQ(CDRF_NOTIFYSUBITEMDRAW, CustomDraw(cd));

    // Column 0 is plain, column 1 is the sorted one and takes the marked colour, and column 2 has
    // a font, so it also asks for the post-paint stage in which that font is removed.
    struct Case
    {
        int subItem;
        LRESULT answer;
        COLORREF bk;
    } cases[] = {
        {0, 0, RGB(200, 100, 50)},
        {1, 0, RGB(194, 97, 49)},
        {2, CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT, RGB(200, 100, 50)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.subItem);
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
        cd.iSubItem = c.subItem;
        // Cleared so that colours left from the previous cell cannot satisfy the checks.
        cd.clrText = cd.clrTextBk = 0;
        EXPECT_EQ(c.answer, CustomDraw(cd));
        EXPECT_EQ(c.bk, cd.clrTextBk);
        EXPECT_EQ(RGB(1, 2, 3), cd.clrText);
        if (c.answer != 0)
        {
            EXPECT_EQ((HGDIOBJ)m_list.m_font.GetSafeHandle(), ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT));
        }
        // Sent for the cells without a font too: the answer must be 0 and the selected font
        // unchanged.
        cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT | CDDS_SUBITEM;
        EXPECT_EQ(0, CustomDraw(cd));
        EXPECT_EQ(hOriginal, ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT));
    }

    // Other views treat an item as a cell.
    m_list.ModifyStyle(LVS_TYPEMASK, LVS_LIST);
    // Outside report view the item stage itself must fill in the colours and answer 0, with no
    // request for cell stages.
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    cd.iSubItem = 0;
    cd.clrTextBk = 0;
    EXPECT_EQ(0, CustomDraw(cd));
    EXPECT_EQ(RGB(200, 100, 50), cd.clrTextBk);
}

TEST(HeaderCtrl, EmptyHeaderPaintsOneItemOverItsWholeClient)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 300, 100), NULL, 0));
    CRecordingHeader header;
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 200, 24), &parent, 1));
    CClientDC dc(&header);
    // Called directly with a client context, so the test needs no WM_PAINT or visible window.
    header.DoPaint(&dc);
    ASSERT_EQ(1u, header.calls.size());
    EXPECT_EQ(-1, header.calls[0].index);
    // The client is 200 wide, yet the part without items reaches to 201, one pixel past the right
    // edge.
    EXPECT_EQ(CRect(0, 0, 201, 24), header.calls[0].rect);

    // With items: each one, then the rest right of the last.
    HDITEM hdi = {};
    hdi.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    hdi.cxy = 70;
    hdi.fmt = HDF_STRING;
    hdi.pszText = const_cast<LPTSTR>(_T("One"));
    header.InsertItem(0, &hdi);
    header.calls.clear();
    header.DoPaint(&dc);
    ASSERT_EQ(2u, header.calls.size());
    EXPECT_EQ(0, header.calls[0].index);
    EXPECT_EQ(CRect(0, 0, 70, 24), header.calls[0].rect);
    EXPECT_EQ(-1, header.calls[1].index);
    EXPECT_EQ(CRect(70, 0, 201, 24), header.calls[1].rect);
    header.DestroyWindow();
    parent.DestroyWindow();
}

TEST(HeaderCtrl, FontInAndOutsideDialogsAndTheFilterBarsUpperHalf)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_PAGE_GENERAL, &parent));
    // A header in a dialog starts with the stock GUI font, elsewhere with the toolkit's regular
    // font. With a filter bar the item gets the upper half of the client: 24 / 2 = 12.
    struct Case
    {
        CWnd* parent;
        DWORD style;
        HGDIOBJ font;
        int itemHeight;
    } cases[] = {
        {&parent, 0, qvtpGlobalData.FontRegular.GetSafeHandle(), 24},
        {&dlg, 0, ::GetStockObject(DEFAULT_GUI_FONT), 24},
        {&parent, HDS_FILTERBAR, qvtpGlobalData.FontRegular.GetSafeHandle(), 12},
    };
    for (const Case& c : cases)
    {
        CRecordingHeader header;
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS | c.style, CRect(0, 0, 200, 24), c.parent, 1));
        HDITEM hdi = {};
        hdi.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        hdi.cxy = 70;
        hdi.fmt = HDF_STRING;
        hdi.pszText = const_cast<LPTSTR>(_T("One"));
        header.InsertItem(0, &hdi);
        CClientDC dc(&header);
        header.DoPaint(&dc);
        ASSERT_EQ(2u, header.calls.size());
        EXPECT_EQ(c.font, header.calls[0].font);
        EXPECT_EQ(c.itemHeight, header.calls[0].rect.Height());
        // A font given by WM_SETFONT wins everywhere.
        CFont font;
        font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Tahoma"));
        header.SetFont(&font, FALSE);
        header.calls.clear();
        header.DoPaint(&dc);
        ASSERT_FALSE(header.calls.empty());
        EXPECT_EQ((HGDIOBJ)font.GetSafeHandle(), header.calls[0].font);
        // The header window goes before the font it was given, which ends with this pass of the
        // loop.
        header.DestroyWindow();
    }
    dlg.DestroyWindow();
    parent.DestroyWindow();
}
}
