// The outlook page: one centred column of image buttons that scrolls by buttons, by the
// wheel and by dragging over its scroll buttons; labels centred or ended in an ellipsis;
// only outlook buttons may be dropped on it.
#include <gtest/gtest.h>

#include <afxole.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "QVTPGlobalData.h"
#include "QVTPOutlookBar.h"
#include "QVTPVisualManager.h"

namespace
{
// Images of 32 x 32 and empty labels: every button is 32 + 10 = 42 pixels high and
// max(32 + 4, 0) = 36 wide.
const int kImage = 32;
const int kRow = kImage + 10;

HBITMAP Image()
{
    HDC hdcScreen = ::GetDC(NULL);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, kImage, kImage);
    ::ReleaseDC(NULL, hdcScreen);
    return hbm;
}

class OutlookPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::GetInstance();
        CQVTPOutlookBarPane::ClearAll();
        const CString strClass =
            AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(site.CreateEx(0, strClass, _T("Site"), WS_POPUP, 0, 0, 400, 600, NULL, NULL));
        ASSERT_TRUE(page.Create(&site, 0x50402808, 501));
        HBITMAP hbm = Image();
        const int iImage = page.AddImage(hbm);
        ::DeleteObject(hbm);
        ASSERT_EQ(iImage, 0);
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(page.AddButtonWithImage(iImage, _T(""), 40000 + i));
        SetClientSize(100, 5 * kRow);
    }
    void TearDown() override
    {
        page.DestroyWindow();
        site.DestroyWindow();
    }
    void SetClientSize(int cx, int cy)
    {
        CRect rectWindow, rectClient;
        page.GetWindowRect(rectWindow);
        page.GetClientRect(rectClient);
        page.SetWindowPos(NULL, 0, 0, cx + rectWindow.Width() - rectClient.Width(),
                          cy + rectWindow.Height() - rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        page.GetClientRect(rectClient);
        ASSERT_EQ(rectClient.Size(), CSize(cx, cy)) << rectWindow.Width() << "x" << rectWindow.Height();
    }
    BOOL UpShown() { return (page.ScrollUpButton().GetStyle() & WS_VISIBLE) != 0; }
    BOOL DownShown() { return (page.ScrollDownButton().GetStyle() & WS_VISIBLE) != 0; }

    CWnd site;
    CQVTPOutlookBarPane page;
};

TEST_F(OutlookPage, TwelveButtonsInRoomForFiveScrollOneButtonAtATime)
{
    // The column is centred: x = (100 - 1 - 36) / 2 = 31.
    EXPECT_EQ(page.GetButton(0)->Rect(), CRect(31, 0, 67, kRow));
    EXPECT_EQ(page.GetButton(4)->Rect(), CRect(31, 4 * kRow, 67, 5 * kRow));
    EXPECT_FALSE(UpShown());
    EXPECT_TRUE(DownShown());

    page.ScrollDown();
    EXPECT_EQ(page.GetScrollOffset(), kRow);
    EXPECT_EQ(page.GetFirstVisibleButton(), 1);
    EXPECT_EQ(page.GetButton(1)->Rect().top, 0);
    EXPECT_TRUE(UpShown()) << "a button is scrolled past the top";

    // Seven steps bring the last button's bottom to 12 x 42 - 7 x 42 = 210, the client
    // bottom: it is fully visible, the down button goes and more steps do nothing.
    for (int i = 1; i < 7; ++i)
        page.ScrollDown();
    EXPECT_EQ(page.GetButton(11)->Rect().bottom, 5 * kRow);
    EXPECT_FALSE(DownShown());
    page.ScrollDown();
    EXPECT_EQ(page.GetScrollOffset(), 7 * kRow);

    for (int i = 0; i < 7; ++i)
        page.ScrollUp();
    EXPECT_EQ(page.GetScrollOffset(), 0);
    EXPECT_EQ(page.GetFirstVisibleButton(), 0);
    EXPECT_FALSE(UpShown()) << "back at the top";
    EXPECT_TRUE(DownShown());
}

TEST_F(OutlookPage, EnlargingAScrolledPageLeavesNoSpaceBelowTheLastButton)
{
    for (int i = 0; i < 7; ++i)
        page.ScrollDown();
    ASSERT_EQ(page.GetScrollOffset(), 294);
    // 300 high: offsets 294, 252 and 210 leave the last bottom at 210, 252, 294 (< 300);
    // 168 puts it at 336.
    SetClientSize(100, 300);
    EXPECT_EQ(page.GetScrollOffset(), 168);
    EXPECT_EQ(page.GetFirstVisibleButton(), 4);
    EXPECT_EQ(page.GetButton(11)->Rect().bottom, 336);
    // Tall enough for all: back to the top.
    SetClientSize(100, 600);
    EXPECT_EQ(page.GetScrollOffset(), 0);
    EXPECT_EQ(page.GetButton(0)->Rect().top, 0);
    EXPECT_FALSE(UpShown());
    EXPECT_FALSE(DownShown());
}

TEST_F(OutlookPage, AWheelNotchScrollsOneRowAndPanningPastTheTopIsReported)
{
    const int nRow = page.GetRowHeight();
    ASSERT_GT(nRow, 0);
    page.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0);
    EXPECT_EQ(page.GetScrollOffset(), nRow);
    // The first visible button is the one whose top stays on or below the client top.
    EXPECT_EQ(page.GetFirstVisibleButton(), (nRow + kRow - 2) / kRow);
    page.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)WHEEL_DELTA), 0);
    EXPECT_EQ(page.GetScrollOffset(), 0);

    int nOverPan = 0;
    page.ScrollChildren(30, nOverPan);
    EXPECT_EQ(nOverPan, 30) << "already at the top";
    EXPECT_EQ(page.GetScrollOffset(), 0);
    page.ScrollChildren(-50, nOverPan);
    EXPECT_EQ(nOverPan, 0);
    EXPECT_EQ(page.GetScrollOffset(), 50);
    page.ScrollChildren(80, nOverPan);
    EXPECT_EQ(nOverPan, 30) << "only 50 pixels were left";
    EXPECT_EQ(page.GetScrollOffset(), 0);
}

// Drag data of one button, as a drop target would see it.
class DragData
{
public:
    explicit DragData(CQVTPToolbarButton& button)
    {
        m_pSource = new COleDataSource;
        EXPECT_TRUE(button.ExportToDataSource(m_pSource));
        LPDATAOBJECT lpData = NULL;
        m_pSource->InternalQueryInterface(&IID_IDataObject, (LPVOID*)&lpData);
        m_obj.Attach(lpData, TRUE);
    }
    ~DragData()
    {
        m_obj.Release();
        m_pSource->InternalRelease();
    }
    COleDataObject* Get() { return &m_obj; }

private:
    COleDataSource* m_pSource;
    COleDataObject m_obj;
};

// The label as the button draws it on white: the first and last columns with dark pixels
// (-1 without any) and the height of the dark run in each column.
struct LabelInk
{
    int first = -1, last = -1;
    std::vector<int> columnHeight;
};

LabelInk DrawLabel(CQVTPOutlookButton* pButton, const CSize& size)
{
    CClientDC dcScreen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcScreen, size.cx, size.cy);
    CBitmap* pOld = dc.SelectObject(&bmp);
    const CRect rect(CPoint(0, 0), size);
    dc.FillSolidRect(rect, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    pButton->DrawButton(&dc, rect, NULL, FALSE, FALSE, FALSE, FALSE, FALSE);
    LabelInk ink;
    ink.columnHeight.assign(size.cx, 0);
    for (int x = 0; x < size.cx; ++x)
    {
        int top = -1, bottom = -1;
        for (int y = 0; y < size.cy; ++y)
        {
            const COLORREF clr = dc.GetPixel(x, y);
            if (GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 300)
            {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        if (top < 0)
            continue;
        ink.columnHeight[x] = bottom - top + 1;
        if (ink.first < 0)
            ink.first = x;
        ink.last = x;
    }
    dc.SelectObject(pOldFont);
    dc.SelectObject(pOld);
    return ink;
}

// A label that fits is centred under the image; a word too long for the page is drawn from
// the button's left edge and ends in an ellipsis instead of running into the edge.
TEST_F(OutlookPage, ALabelTooWideForThePageEndsInAnEllipsisOneThatFitsIsCentred)
{
    page.SetTextColor(RGB(0, 0, 0));
    ASSERT_TRUE(page.AddButtonWithImage(-1, _T("Zero"), 41000, 0));
    ASSERT_TRUE(page.AddButtonWithImage(-1, _T("Dickenmessungsauswertungsprotokollierung"), 41001, 1));
    auto* pFits = dynamic_cast<CQVTPOutlookButton*>(page.GetButton(0));
    auto* pLong = dynamic_cast<CQVTPOutlookButton*>(page.GetButton(1));
    ASSERT_NE(pFits, nullptr);
    ASSERT_NE(pLong, nullptr);
    EXPECT_TRUE(pFits->LabelFits());
    EXPECT_FALSE(pLong->LabelFits());

    const CRect rectFits = pFits->Rect();
    const LabelInk inkFits = DrawLabel(pFits, rectFits.Size());
    ASSERT_GE(inkFits.first, 0) << "no label drawn";
    EXPECT_LE(std::abs((inkFits.first + inkFits.last) - (rectFits.Width() - 1)), 3)
        << "ink " << inkFits.first << ".." << inkFits.last << " in a button " << rectFits.Width() << " wide";

    // The long one: from the left edge, and its last columns are the ellipsis' dots on the
    // base line (no column taller than a dot), not letters cut at the edge.
    const CRect rectLong = pLong->Rect();
    const LabelInk inkLong = DrawLabel(pLong, rectLong.Size());
    ASSERT_GE(inkLong.first, 0) << "no label drawn";
    EXPECT_LE(inkLong.first, 2) << "the long label does not start at the left edge";
    int tallest = 0;
    for (int x = std::max(0, inkLong.last - 7); x <= inkLong.last; ++x)
        tallest = std::max(tallest, inkLong.columnHeight[x]);
    EXPECT_LE(tallest, 3) << "the label's end at " << inkLong.last << " of " << rectLong.Width()
                          << " is no ellipsis";
}

TEST_F(OutlookPage, OnlyOutlookButtonsAreTakenByAPage)
{
    CQVTPToolbarButton plain(140, 1, _T("Paste"));
    CQVTPOutlookButton outlook;
    outlook.m_nID = 141;
    outlook.m_strText = _T("Inbox");
    // An outlook button goes onto pages only.
    EXPECT_TRUE(outlook.CanBeDroppedOn(&page));
    CQVTPToolBar other;
    EXPECT_FALSE(outlook.CanBeDroppedOn(&other));

    DragData foreign(plain), own(outlook);
    EXPECT_EQ(page.CreateDroppedButton(foreign.Get()), nullptr);
    std::unique_ptr<CQVTPToolbarButton> dropped(page.CreateDroppedButton(own.Get()));
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(dropped->IsKindOf(RUNTIME_CLASS(CQVTPOutlookButton)));
    EXPECT_EQ(dropped->m_nID, 141u);

    // Hovering over the scroll-down button scrolls for an outlook button only.
    CRect rectDown;
    page.ScrollDownButton().GetWindowRect(rectDown);
    page.ScreenToClient(rectDown);
    EXPECT_EQ(page.OnDragOver(foreign.Get(), 0, rectDown.CenterPoint()), (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(page.GetScrollOffset(), 0) << "refused";
    EXPECT_EQ(page.OnDragOver(own.Get(), 0, rectDown.CenterPoint()), (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(page.GetScrollOffset(), kRow);
}

TEST_F(OutlookPage, APageReportsOnlyTheLeftAndRightEdgesAsItsAlignment)
{
    // Asked through the bar base, as the docking code asks: the page's own answer counts.
    const CQVTPBaseControlBar& bar = page;
    const struct
    {
        DWORD dwAlign, dwExpected;
    } cases[] = {
        {CBRS_ALIGN_LEFT, 0x1000}, {CBRS_ALIGN_RIGHT, 0x4000}, {CBRS_ALIGN_TOP, 0},
        {CBRS_ALIGN_BOTTOM, 0},    {CBRS_ALIGN_ANY, 0x5000},
    };
    for (const auto& c : cases)
    {
        page.SetBarStyle((page.GetBarStyle() & ~CBRS_ALIGN_ANY) | c.dwAlign);
        EXPECT_EQ(bar.GetCurrentAlignment(), c.dwExpected) << std::hex << c.dwAlign;
    }
    // A plain toolbar keeps every edge.
    CQVTPToolBar other;
    other.SetBarStyle(CBRS_ALIGN_TOP);
    EXPECT_EQ(static_cast<const CQVTPBaseControlBar&>(other).GetCurrentAlignment(), (DWORD)0x2000);
}

TEST_F(OutlookPage, RemovingAllButtonsReturnsToTheTop)
{
    page.ScrollDown();
    page.ScrollDown();
    page.RemoveAllButtons();
    EXPECT_EQ(page.GetScrollOffset(), 0);
    EXPECT_EQ(page.GetFirstVisibleButton(), 0);
    EXPECT_FALSE(UpShown());
    EXPECT_FALSE(DownShown());
}
} // namespace
