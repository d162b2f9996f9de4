// The dialog bar: a pane made from a dialog template whose controls scroll when the pane is
// smaller than the dialog.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>

#include "QVTPCaptionButton.h"
#include "QVTPDialogBar.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPVisualManager.h"

namespace
{
const UINT kTemplate = 100;
const UINT kEdit = 1002;

class DialogBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::GetInstance();
        const CString strClass =
            AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(site.CreateEx(0, strClass, _T("Site"), WS_POPUP | WS_CLIPCHILDREN, 0, 0, 800, 600, NULL, NULL));
        ASSERT_TRUE(bar.Create(_T("Settings"), &site, FALSE, kTemplate, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 200, 0,
                               CQVTPBaseControlBar::BarCanResize));
        // The template in pixels, by the dialog's own units.
        CRect rect(0, 0, 200, 120);
        ::MapDialogRect(bar.GetSafeHwnd(), &rect);
        sizeDialog = rect.Size();
        s = static_cast<int>(std::max(CQVTPMenuGlyphs::Size().cx, CQVTPMenuGlyphs::Size().cy)) + 2;
    }
    void TearDown() override
    {
        bar.DestroyWindow();
        site.DestroyWindow();
    }
    // Sizes the pane so that its client area is cx x cy while no scroll button shows.
    void SizeClient(int cx, int cy)
    {
        CRect rectWindow, rectClient;
        bar.GetWindowRect(rectWindow);
        bar.GetClientRect(rectClient);
        const CSize extra(rectWindow.Width() - rectClient.Width(), rectWindow.Height() - rectClient.Height());
        bar.SetWindowPos(NULL, 0, 0, cx + extra.cx, cy + extra.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.UpdateScrollInfo();
    }
    CPoint EditPlace()
    {
        CRect rect;
        bar.GetDlgItem(kEdit)->GetWindowRect(rect);
        bar.ScreenToClient(rect);
        return rect.TopLeft();
    }

    CWnd site;
    CQVTPDialogBar bar;
    CSize sizeDialog;
    int s = 0;
};

TEST_F(DialogBar, IsMadeFromTheTemplateWithItsSize)
{
    ASSERT_NE(bar.GetSafeHwnd(), (HWND)NULL);
    EXPECT_NE(bar.GetDlgItem(kEdit), (CWnd*)NULL);
    EXPECT_NE(bar.GetDlgItem(1003), (CWnd*)NULL);
    EXPECT_EQ(bar.GetDialogSize(), sizeDialog);
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)));
    // A template that does not exist makes no window.
    CQVTPDialogBar missing;
    EXPECT_FALSE(missing.Create(_T("Missing"), &site, FALSE, 4242, WS_CHILD | CBRS_LEFT, 201));
    EXPECT_EQ(missing.GetSafeHwnd(), (HWND)NULL);
}

TEST_F(DialogBar, APaneLargerThanTheDialogDoesNotScroll)
{
    SizeClient(sizeDialog.cx + 40, sizeDialog.cy + 40);
    EXPECT_EQ(bar.GetScrollRange(), CSize(0, 0));
    EXPECT_EQ(bar.GetScrollOffset(), CSize(0, 0));
    EXPECT_FALSE(bar.CanScrollHorz(TRUE));
    EXPECT_FALSE(bar.CanScrollHorz(FALSE));
    EXPECT_FALSE(bar.CanScrollVert(TRUE));
    EXPECT_FALSE(bar.CanScrollVert(FALSE));
}

TEST_F(DialogBar, AnExcessOfAtMostOneButtonGivesNoScrolling)
{
    SizeClient(sizeDialog.cx - s, sizeDialog.cy - s + 1);
    EXPECT_EQ(bar.GetScrollRange(), CSize(0, 0));
    EXPECT_FALSE(bar.CanScrollHorz(FALSE));
    EXPECT_FALSE(bar.CanScrollVert(FALSE));
}

TEST_F(DialogBar, LineStepsMakeRoomForTheStartButton)
{
    // Nothing scrolls yet: the whole excess over the client area (which the shown end
    // buttons may have narrowed) is the range.
    SizeClient(sizeDialog.cx - 4 * s, sizeDialog.cy - 5 * s);
    CRect rectClient;
    bar.GetClientRect(rectClient);
    const CSize range = bar.GetScrollRange();
    EXPECT_EQ(range.cx, sizeDialog.cx - rectClient.Width());
    EXPECT_EQ(range.cy, sizeDialog.cy - rectClient.Height());
    EXPECT_GE(range.cx, 4 * s);
    EXPECT_GE(range.cy, 5 * s);
    EXPECT_TRUE(bar.CanScrollVert(FALSE));
    EXPECT_FALSE(bar.CanScrollVert(TRUE));
    const CPoint ptEdit = EditPlace();

    // The first step down from the top moves a line plus the button that then shows.
    bar.ScrollClient(0x01FF);
    EXPECT_EQ(bar.GetScrollOffset(), CSize(0, s + 5));
    EXPECT_EQ(EditPlace(), CPoint(ptEdit.x, ptEdit.y - (s + 5)));
    EXPECT_TRUE(bar.CanScrollVert(TRUE));

    // A step back that would stop within a button of the top goes to the top.
    bar.ScrollClient(0x00FF);
    EXPECT_EQ(bar.GetScrollOffset(), CSize(0, s));
    bar.ScrollClient(0x00FF);
    EXPECT_EQ(bar.GetScrollOffset(), CSize(0, 0));
    EXPECT_EQ(EditPlace(), ptEdit);

    // To the end and back to the start, per axis; 0xFF moves nothing.
    bar.ScrollClient(0x07FF);
    EXPECT_EQ(bar.GetScrollOffset(), CSize(0, range.cy));
    bar.ScrollClient(0xFF07);
    EXPECT_EQ(bar.GetScrollOffset(), CSize(range.cx, range.cy));
    EXPECT_EQ(EditPlace(), CPoint(ptEdit.x - range.cx, ptEdit.y - range.cy));
    bar.ScrollClient(0x0606);
    EXPECT_EQ(bar.GetScrollOffset(), CSize(0, 0));
    EXPECT_EQ(EditPlace(), ptEdit);
}

TEST_F(DialogBar, GrowingThePaneBringsTheContentHome)
{
    SizeClient(sizeDialog.cx - 4 * s, sizeDialog.cy - 4 * s);
    const CPoint ptEdit = EditPlace();
    bar.ScrollClient(0x0707);
    ASSERT_NE(bar.GetScrollOffset(), CSize(0, 0));
    SizeClient(sizeDialog.cx + 10, sizeDialog.cy + 10);
    EXPECT_EQ(bar.GetScrollRange(), CSize(0, 0));
    EXPECT_EQ(bar.GetScrollOffset(), CSize(0, 0));
    EXPECT_EQ(EditPlace(), ptEdit);
}

// The scroll buttons need a window of three buttons each way: at exactly 3 x S the end
// buttons are placed, one pixel less on either side and none is.
TEST_F(DialogBar, ScrollButtonsNeedAWindowThreeButtonsWideAndHigh)
{
    struct Case
    {
        int cx, cy;
        BOOL bPlaced;
    } cases[] = {{3 * s, 3 * s, TRUE}, {3 * s - 1, 3 * s, FALSE}, {3 * s, 3 * s - 1, FALSE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cx << " x " << c.cy);
        bar.SetWindowPos(NULL, 0, 0, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rectWindow;
        bar.GetWindowRect(rectWindow);
        ASSERT_EQ(rectWindow.Size(), CSize(c.cx, c.cy));
        // The dialog is far larger than the window: both end directions could scroll.
        ASSERT_TRUE(bar.CanScrollVert(FALSE));
        ASSERT_TRUE(bar.CanScrollHorz(FALSE));
        CQVTPDockingBarScrollButton* pDown = bar.GetScrollButton(1);
        CQVTPDockingBarScrollButton* pRight = bar.GetScrollButton(3);
        EXPECT_EQ(!pDown->m_bHidden, c.bPlaced);
        EXPECT_EQ(!pRight->m_bHidden, c.bPlaced);
        if (c.bPlaced)
        {
            EXPECT_EQ(pDown->GetRect(), CRect(0, c.cy - s, c.cx, c.cy));
            EXPECT_EQ(pRight->GetRect().right, c.cx);
            EXPECT_EQ(pRight->GetRect().Width(), s);
        }
        else
        {
            EXPECT_TRUE(pDown->GetRect().IsRectEmpty());
            EXPECT_TRUE(pRight->GetRect().IsRectEmpty());
        }
    }
}

TEST_F(DialogBar, StyleBitStopsHorizontalScrolling)
{
    SizeClient(sizeDialog.cx - 4 * s, sizeDialog.cy - 4 * s);
    ASSERT_TRUE(bar.CanScrollHorz(FALSE));
    bar.ModifyStyle(0, 0x00400000);
    EXPECT_FALSE(bar.CanScrollHorz(FALSE));
    EXPECT_TRUE(bar.CanScrollVert(FALSE));
}

TEST_F(DialogBar, AVerticalPanStepsALineOrReportsTheOverPan)
{
    SizeClient(sizeDialog.cx - 4 * s, sizeDialog.cy - 4 * s);
    CSize over(0, 0);
    // Panning up scrolls down.
    EXPECT_TRUE(bar.OnGesturePan(CPoint(10, 50), CPoint(10, 40), over));
    EXPECT_EQ(bar.GetScrollOffset(), CSize(0, s + 5));
    EXPECT_EQ(over, CSize(0, 0));
    bar.ScrollClient(0x06FF);
    // At the top, panning down only reports a line of over-pan.
    EXPECT_TRUE(bar.OnGesturePan(CPoint(10, 40), CPoint(10, 50), over));
    EXPECT_EQ(bar.GetScrollOffset(), CSize(0, 0));
    EXPECT_EQ(over, CSize(0, 5));
}

TEST_F(DialogBar, AFixedSizeBarKeepsItsMinimumThickness)
{
    CQVTPDialogBar fixed;
    ASSERT_TRUE(fixed.Create(_T("Fixed"), &site, FALSE, kTemplate, WS_CHILD | CBRS_TOP, 202, 0, 0));
    fixed.SetMinSize(CSize(50, 60));
    fixed.SetWindowPos(NULL, 0, 0, 300, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rect;
    fixed.GetWindowRect(rect);
    EXPECT_EQ(rect.Height(), 60);
    EXPECT_EQ(rect.Width(), 300);
    fixed.DestroyWindow();
}
} // namespace
