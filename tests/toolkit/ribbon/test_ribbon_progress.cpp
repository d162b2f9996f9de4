// The ribbon progress element: the filled rectangle (plain and marquee, horizontal and
// vertical, ranges up to INT_MAX), clamping, sizes and what reaches the theme.
#include "canvas.h"
#include "ribbon_fixture.h"
#include "ribbon_theme_swap.h"

#include "QVTPRibbonProgressBar.h"
#include "QVTPVisualManager2003.h"

#include <climits>

namespace
{
// Installs a theme that records each progress paint; gives the previous theme back.
class ProgressRecordingTheme : public SwappedTheme
{
public:
    struct Call
    {
        CRect rectBar, rectChunk;
        BOOL bInfinite;
        int nPosSeen;
    };
    void OnDrawRibbonProgressBar(CDC*, CQVTPRibbonProgressBar* pBar, CRect rect, CRect rectChunk,
                                 BOOL bInfinite) override
    {
        calls.push_back({rect, rectChunk, bInfinite, pBar != NULL ? pBar->GetPos() : -1});
    }
    std::vector<Call> calls;
};
} // namespace

using RibbonProgressTest = RibbonTest;

TEST_F(RibbonProgressTest, TheFillFollowsThePositionInEveryModeAndRange)
{
    struct Case
    {
        const char* what;
        int nMin, nMax, nPos;
        BOOL bVertical, bCopy, bInfinite;
        CRect rectBar, expected;
    };
    const Case cases[] = {
        {"half of 0..100 over 200 pixels", 0, 100, 50, FALSE, FALSE, FALSE, CRect(0, 0, 200, 10), CRect(0, 0, 100, 10)},
        {"vertical fills from the bottom", 0, 10, 5, TRUE, FALSE, FALSE, CRect(0, 0, 8, 100), CRect(0, 50, 8, 100)},
        {"a vertical copy in a menu is horizontal", 0, 10, 5, TRUE, TRUE, FALSE, CRect(0, 0, 200, 10),
         CRect(0, 0, 100, 10)},
        // 1073741823 x 200 / 2147483647 = 99.99999995: the 32-bit product would overflow.
        {"half of 0..INT_MAX", 0, INT_MAX, INT_MAX / 2, FALSE, FALSE, FALSE, CRect(0, 0, 200, 10), CRect(0, 0, 99, 10)},
        {"all of 0..INT_MAX", 0, INT_MAX, INT_MAX, FALSE, FALSE, FALSE, CRect(0, 0, 200, 10), CRect(0, 0, 200, 10)},
        // 2147483648 x 200 / 4294967295 = 100.00000002
        {"0 in INT_MIN..INT_MAX", INT_MIN, INT_MAX, 0, FALSE, FALSE, FALSE, CRect(0, 0, 200, 10), CRect(0, 0, 100, 10)},
        {"vertical half of 0..INT_MAX", 0, INT_MAX, INT_MAX / 2, TRUE, FALSE, FALSE, CRect(0, 0, 8, 100),
         CRect(0, 51, 8, 100)},
        // Marquee 120 x 10: chunk min(30, 20) = 20, widened bar -20..140 (160 wide).
        {"marquee at 0 has not entered yet", 0, 100, 0, FALSE, FALSE, TRUE, CRect(0, 0, 120, 10), CRect(0, 0, 0, 10)},
        {"marquee half way", 0, 100, 50, FALSE, FALSE, TRUE, CRect(0, 0, 120, 10), CRect(60, 0, 80, 10)},
        {"marquee at the end has left on the right", 0, 100, 100, FALSE, FALSE, TRUE, CRect(0, 0, 120, 10),
         CRect(140, 0, 120, 10)},
        // Vertical marquee 10 x 120: chunk min(30, 40) = 30, widened bar -30..150 (180 high).
        {"vertical marquee half way", 0, 100, 50, TRUE, FALSE, TRUE, CRect(0, 0, 10, 120), CRect(0, 30, 10, 60)},
        {"vertical marquee at 0", 0, 100, 0, TRUE, FALSE, TRUE, CRect(0, 0, 10, 120), CRect(0, 120, 10, 120)},
        {"an empty range fills nothing", 5, 5, 5, FALSE, FALSE, FALSE, CRect(0, 0, 200, 10), CRect(0, 0, 0, 0)},
        {"a reversed range fills nothing", 10, 0, 5, FALSE, FALSE, FALSE, CRect(0, 0, 200, 10), CRect(0, 0, 0, 0)},
        {"a bar without width fills nothing", 0, 100, 50, FALSE, FALSE, FALSE, CRect(0, 0, 0, 10), CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        CQVTPRibbonProgressBar bar(1, 100, 22, c.bVertical);
        bar.m_bIsMenuCopy = c.bCopy;
        bar.SetRange(c.nMin, c.nMax);
        bar.SetPos(c.nPos, FALSE);
        bar.SetInfiniteMode(c.bInfinite);
        CRect rectChunk(-1, -1, -1, -1);
        bar.GetProgressRect(c.rectBar, rectChunk);
        EXPECT_EQ(rectChunk, c.expected) << c.what;
    }
}

TEST_F(RibbonProgressTest, SetPosClampsAndALaterRangeKeepsTheFillInsideTheBar)
{
    CQVTPRibbonProgressBar bar;
    struct Step
    {
        int nMin, nMax, nPos; // nPos < -1000: no SetPos in this step
        int nStoredPos;
        int nFillRight; // over a bar 0..200
    };
    const Step steps[] = {
        {0, 100, 150, 100, 200},     // clamped to the maximum
        {0, 100, -5, 0, 0},          // clamped to the minimum
        {0, 100, 100, 100, 200},
        {0, 200, -2000, 100, 100},   // a wider range leaves the position where it was
        {200, 300, -2000, 100, 0},   // now below the range: nothing filled, not a negative fill
        {0, 50, -2000, 100, 200},    // above the range: filled, not beyond the bar
    };
    for (const Step& s : steps)
    {
        bar.SetRange(s.nMin, s.nMax);
        if (s.nPos >= -1000)
            bar.SetPos(s.nPos, FALSE);
        EXPECT_EQ(bar.GetPos(), s.nStoredPos) << s.nMin << ".." << s.nMax;
        CRect rectChunk;
        bar.GetProgressRect(CRect(0, 0, 200, 10), rectChunk);
        EXPECT_EQ(rectChunk, CRect(0, 0, s.nFillRight, 10)) << s.nMin << ".." << s.nMax;
    }
    // The same below the range when vertical: the top stays at the bottom.
    CQVTPRibbonProgressBar vert(1, 22, 100, TRUE);
    vert.SetPos(50, FALSE);
    vert.SetRange(60, 100);
    CRect rectChunk;
    vert.GetProgressRect(CRect(0, 0, 8, 100), rectChunk);
    EXPECT_EQ(rectChunk, CRect(0, 100, 8, 100));
}

TEST_F(RibbonProgressTest, SizeSwapsForAVerticalCopyAndOnlyTheThicknessScales)
{
    struct Case
    {
        const char* what;
        int nWidth, nHeight;
        BOOL bVertical, bCopy;
        double dScale;
        CSize expected;
    };
    // At 1.5: 22 x 1.5 + 0.5 = 33.5 -> 33; 33 - (33 - 22) / 2 = 28.
    const Case cases[] = {
        {"defaults", 100, 22, FALSE, FALSE, 1.0, CSize(100, 22)},
        {"vertical", 22, 100, TRUE, FALSE, 1.0, CSize(22, 100)},
        {"vertical copy lies down", 22, 100, TRUE, TRUE, 1.0, CSize(100, 22)},
        {"scaled horizontal", 100, 22, FALSE, FALSE, 1.5, CSize(100, 28)},
        {"scaled vertical", 22, 100, TRUE, FALSE, 1.5, CSize(28, 100)},
        {"scaled vertical copy", 22, 100, TRUE, TRUE, 1.5, CSize(100, 28)},
    };
    for (const Case& c : cases)
    {
        qvtpGlobalData.IsImageScalingOn = c.dScale != 1.0;
        qvtpGlobalData.ImageScale = c.dScale;
        CQVTPRibbonProgressBar bar(1, c.nWidth, c.nHeight, c.bVertical);
        bar.m_bIsMenuCopy = c.bCopy;
        EXPECT_EQ(bar.GetLargeModeSize(&m_dc), c.expected) << c.what;
    }
    qvtpGlobalData.IsImageScalingOn = FALSE;
    qvtpGlobalData.ImageScale = 1.0;
    CQVTPRibbonProgressBar byDefault;
    EXPECT_EQ(byDefault.GetLargeModeSize(&m_dc), CSize(100, 22));
}

TEST_F(RibbonProgressTest, DrawHandsTheThemeTheBarInsideAFiveMarginAndNothingForAnEmptyRange)
{
    ProgressRecordingTheme theme;
    CQVTPRibbonProgressBar bar(1, 210, 32);
    bar.m_rect = CRect(0, 0, 210, 32);
    bar.SetPos(50, FALSE);
    bar.Draw(&m_dc);
    ASSERT_EQ(theme.calls.size(), 1u);
    EXPECT_EQ(theme.calls[0].rectBar, CRect(5, 5, 205, 27));
    EXPECT_EQ(theme.calls[0].rectChunk, CRect(5, 5, 105, 27));
    EXPECT_FALSE(theme.calls[0].bInfinite);

    theme.calls.clear();
    bar.SetRange(7, 7);
    bar.Draw(&m_dc);
    bar.SetRange(0, 100);
    bar.m_rect.SetRectEmpty();
    bar.Draw(&m_dc);
    EXPECT_TRUE(theme.calls.empty());
}

// The Office themes draw through the system's progress bar look, which leaves out the chunk
// of a bar at its minimum: a bar 60 % on shows its chunk at 30 % of its length and nothing at
// 90 %, like the empty bar there.
TEST_F(RibbonProgressTest, TheSystemLookShowsTheChunkUpToThePosition)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2003));
    Canvas canvas(210, 32);
    CDC& dc = canvas.dc();
    // The bar lies 5 pixels inside the element: x 5..205; 30 % is x 65, 90 % x 185.
    CQVTPRibbonProgressBar bar(1, 210, 32);
    bar.m_rect = CRect(0, 0, 210, 32);
    auto Paint = [&](int nPos, COLORREF& clrThird, COLORREF& clrNinetenths) {
        dc.FillSolidRect(CRect(0, 0, 210, 32), RGB(255, 255, 255));
        bar.SetPos(nPos, FALSE);
        bar.Draw(&dc);
        clrThird = canvas.Color(65, 16);
        clrNinetenths = canvas.Color(185, 16);
    };
    COLORREF clrEmptyThird, clrEmptyNinetenths, clrThird, clrNinetenths;
    Paint(0, clrEmptyThird, clrEmptyNinetenths);
    Paint(60, clrThird, clrNinetenths);
    EXPECT_NE(clrThird, clrEmptyThird);
    EXPECT_EQ(clrNinetenths, clrEmptyNinetenths);
    CQVTPVisualManager::SetDefaultManager(NULL);
}

TEST_F(RibbonProgressTest, AMenuRowShowsAHalfFilledSampleAndKeepsThePosition)
{
    ProgressRecordingTheme theme;
    // Row 200 x 20, sample b = 40 pixels at the right: 160..200.
    CQVTPRibbonProgressBar horz(1, 100, 22);
    horz.SetPos(10, FALSE);
    horz.m_bIsDisabled = TRUE;
    horz.DrawMenuText(&m_dc, _T("Progress"), 30, CRect(0, 0, 200, 20));
    CQVTPRibbonProgressBar vert(1, 22, 100, TRUE);
    vert.SetRange(0, 40);
    vert.DrawMenuText(&m_dc, _T("Progress"), 30, CRect(0, 0, 200, 20));
    ASSERT_EQ(theme.calls.size(), 2u);
    // Horizontal: 1 off the sides, 20 / 4 = 5 off top and bottom; left half less 1.
    EXPECT_EQ(theme.calls[0].rectBar, CRect(161, 5, 199, 15));
    EXPECT_EQ(theme.calls[0].rectChunk, CRect(162, 6, 179, 14));
    EXPECT_EQ(theme.calls[0].nPosSeen, 50);
    EXPECT_FALSE(theme.calls[0].bInfinite);
    // Vertical: 40 / 3 = 13 off the sides, 1 off top and bottom; lower half less 1.
    EXPECT_EQ(theme.calls[1].rectBar, CRect(173, 1, 187, 19));
    EXPECT_EQ(theme.calls[1].rectChunk, CRect(174, 11, 186, 18));
    EXPECT_EQ(theme.calls[1].nPosSeen, 20);
    EXPECT_EQ(horz.GetPos(), 10);
    EXPECT_TRUE(horz.IsDisabled());
}

TEST_F(RibbonProgressTest, AccessibilityAndCopies)
{
    CQVTPRibbonProgressBar bar(7, 120, 30, TRUE);
    bar.SetRange(-10, 90);
    bar.SetPos(42, FALSE);
    bar.SetInfiniteMode(TRUE);
    CQVTPAccessibilityData data;
    ASSERT_TRUE(bar.FillAccData(NULL, &data));
    EXPECT_EQ(data.m_nRole, 48);
    EXPECT_EQ(data.m_strValue, CString(_T("42")));
    EXPECT_EQ(data.m_nState, 0);
    EXPECT_TRUE(data.m_strDefaultAction.IsEmpty());
    EXPECT_FALSE(bar.IsTabStop());
    EXPECT_FALSE(bar.CanStretch());
    EXPECT_FALSE(bar.ClosesMenuOnClick());

    CQVTPRibbonProgressBar copy;
    copy.CopyFrom(bar);
    EXPECT_EQ(copy.GetID(), 7u);
    EXPECT_EQ(copy.m_nMin, -10);
    EXPECT_EQ(copy.m_nMax, 90);
    EXPECT_EQ(copy.GetPos(), 42);
    EXPECT_EQ(copy.m_nWidth, 120);
    EXPECT_EQ(copy.m_nHeight, 30);
    EXPECT_TRUE(copy.IsInfiniteMode());
    EXPECT_TRUE(copy.IsVertical());
}
