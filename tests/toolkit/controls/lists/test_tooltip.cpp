// The themed tooltip: its size and place at show time, its delays, its border and the
// theme's record read at each show.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPGlobalData.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPVisualManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// A tooltip whose label, icon and cursor the test chooses.
class CTestTip : public CQVTPToolTipCtrl
{
public:
    using CQVTPToolTipCtrl::CQVTPToolTipCtrl;
    // The overrides below return these fields, so a test changes a field and shows the tip again
    // to try another label, icon or cursor place. The icon starts at 0 x 0, which leaves the width
    // to the text alone.
    CString m_strLabel = _T("Label");
    CSize m_sizeIcon = CSize(0, 0);
    CPoint m_ptCursor = CPoint(100, 100);
    CString GetLabel() override { return m_strLabel; }
    CSize GetIconSize() override { return m_sizeIcon; }
    CPoint GetCursorPosition() override { return m_ptCursor; }
    // Writes the base class's radius directly, so the border test can choose the corner cut
    // without a theme or visual style having to supply it.
    void SetCorner(CSize size) { m_sizeCornerRadius = size; }
};

// A theme that hands out a record with a recognisable margin and counts the requests.
class CTipTheme : public CQVTPVisualManager
{
public:
    // Counts calls to GetToolTipInfo and also feeds the margin, so the width of a shown tip tells
    // which request its record came from.
    int nRequests = 0;
    BOOL GetToolTipInfo(CQVTPTooltipSettings& params, UINT) override
    {
        // Replaces the whole record, so no value the caller had in it survives. A test that still
        // finds a caller's flag in GetParams afterwards knows the tip kept it itself.
        params = CQVTPTooltipSettings();
        // The increment comes first: the first request gives a margin of 10, the second 20. Two
        // shows with the same label therefore differ in width.
        params.m_nExtraMarginX = 10 * ++nRequests;
        return TRUE;
    }
    // Only swaps the global pointer and takes no ownership. Whoever installs a theme must put the
    // old one back before the theme object is destroyed.
    static void Install(CQVTPVisualManager* p) { qvtpVisualManager = p; }
};

// Each test gets a fresh owner window, but creates the tip itself through CreateTip, because the
// settings differ from test to test. ShowAt then stands in for the common control's show
// notification, and the expected sizes are measured with the same fonts.
class TooltipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), _T("owner"), WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
    }
    void TearDown() override
    {
        // The tip may have no window, for instance when SetUp failed before a test could create
        // it. It goes before its owner, since destroying an owner window also destroys the windows
        // it owns.
        if (m_tip.GetSafeHwnd() != NULL)
            m_tip.DestroyWindow();
        m_owner.DestroyWindow();
    }
    void CreateTip(const CQVTPTooltipSettings& params)
    {
        // The settings go in before the window exists, so creation already runs with them. A
        // failed assertion here leaves only this helper, not the calling test.
        m_tip.SetParams(&params);
        ASSERT_TRUE(m_tip.Create(&m_owner));
    }
    CRect ShowAt(CPoint ptWindow)
    {
        // The 10 x 10 size is a placeholder too small for the label. A correct size afterwards
        // must come from OnShowTip and cannot be left over from an earlier show.
        m_tip.SetWindowPos(NULL, ptWindow.x, ptWindow.y, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
        // Kept for the caller: TRUE means the tip chose its own position, FALSE that it stayed
        // where the window already was.
        m_result = m_tip.OnShowTip();
        CRect rect;
        m_tip.GetWindowRect(rect);
        return rect;
    }
    static CSize TextSize(CFont& font, const CString& str)
    {
        CWindowDC dc(NULL);
        // The old font is selected back before the device context goes, so the shared font is not
        // left selected in it.
        CFont* pOld = dc.SelectObject(&font);
        CSize size = dc.GetTextExtent(str);
        dc.SelectObject(pOld);
        return size;
    }
    static CSize WrappedSize(CFont& font, const CString& str, int nWidth, UINT nFormat)
    {
        CWindowDC dc(NULL);
        CFont* pOld = dc.SelectObject(&font);
        CRect rect(0, 0, nWidth, 0);
        // With DT_CALCRECT nothing is drawn; DrawText adjusts the rectangle and returns the text
        // height. Without DT_WORDBREAK a width of 0 grows to the longest line. With it, lines
        // break at nWidth, and the rectangle narrows when the text needs less.
        int h = dc.DrawText(str, rect, nFormat | DT_CALCRECT);
        dc.SelectObject(pOld);
        return CSize(rect.Width(), h);
    }

    CWnd m_owner;
    CTestTip m_tip;
    BOOL m_result = FALSE;
};

TEST_F(TooltipTest, SizeOfLabelOnlyAndMultiLineLabel)
{
    CreateTip(CQVTPTooltipSettings());
    CSize label = TextSize(qvtpGlobalData.FontTooltip, _T("Label"));
    CRect rect = ShowAt(CPoint(100, 100));
    // Inner margins of 6 and 4 on each side.
    EXPECT_EQ(label.cx + 12, rect.Width());
    // A label 30 wide and 13 high, for example, gives a tip of 42 x 21.
    EXPECT_EQ(label.cy + 8, rect.Height());
    // Nothing ran over the work area, so the tip reports that it did not move itself, and the top
    // left corner is still the one ShowAt set.
    EXPECT_FALSE(m_result);
    EXPECT_EQ(CPoint(100, 100), rect.TopLeft());

    m_tip.m_strLabel = _T("First line\nSecond, longer line");
    CSize lines = WrappedSize(qvtpGlobalData.FontTooltip, m_tip.m_strLabel, 0, DT_NOPREFIX);
    rect = ShowAt(CPoint(100, 100));
    EXPECT_EQ(lines.cx + 12, rect.Width());
    EXPECT_EQ(lines.cy + 8, rect.Height());
    // Guards the measurement itself: if the line break were ignored, both sides would agree on a
    // single line and the checks above would prove nothing.
    EXPECT_GT(lines.cy, label.cy * 3 / 2);
}

TEST_F(TooltipTest, DescriptionWrapsAtMaxDescWidthUnderABoldLabel)
{
    CQVTPTooltipSettings params;
    params.m_nMaxDescrWidth = 120;
    CreateTip(params);
    const CString strDescr = _T("A description long enough to wrap over several lines of the tip");
    m_tip.SetDescription(strDescr);
    // The label is measured in the bold font here, unlike in the test without a description,
    // because a description turns the label into a heading.
    CSize label = TextSize(qvtpGlobalData.FontBold, _T("Label"));
    CSize descr = WrappedSize(qvtpGlobalData.FontTooltip, strDescr, 120, DT_WORDBREAK);
    // Preconditions for the checks below: the text must fit in 120 pixels and must really have
    // wrapped to more than the height of one line.
    ASSERT_LE(descr.cx, 120);
    ASSERT_GT(descr.cy, label.cy);
    CRect rect = ShowAt(CPoint(100, 100));
    // The wider of the two parts sets the width. With a label of 35 and a description of 118 the
    // tip is 118 + 12 = 130 wide.
    EXPECT_EQ(std::max(label.cx, descr.cx) + 12, rect.Width());
    // Label, description and a vertical margin between and around them.
    EXPECT_EQ(label.cy + descr.cy + 8 + 8, rect.Height());
}

TEST_F(TooltipTest, IconWiderThan32PixelsSelectsTheLargeFixedWidth)
{
    if (qvtpGlobalData.IsImageScalingOn && qvtpGlobalData.GetImageScaleFactor() != 1.0)
        GTEST_SKIP() << "figures are for an unscaled screen";
    CreateTip(CQVTPTooltipSettings());
    // The first width is for small icons, the second for large ones. The show picks between them,
    // and GetFixedWidth then reports the one picked.
    m_tip.SetFixedWidth(150, 300);
    m_tip.SetDescription(_T("Short"));
    m_tip.m_sizeIcon = CSize(40, 40);
    CRect rect = ShowAt(CPoint(100, 100));
    EXPECT_EQ(300, rect.Width());
    EXPECT_EQ(300, m_tip.GetFixedWidth());

    // The same tip goes back to the small width, so the choice is made afresh at each show and
    // does not stick after a large icon.
    m_tip.m_sizeIcon = CSize(16, 16);
    rect = ShowAt(CPoint(100, 100));
    EXPECT_EQ(150, rect.Width());
    EXPECT_EQ(150, m_tip.GetFixedWidth());

    // Without a description the fixed width does not apply.
    m_tip.SetDescription(_T(""));
    CSize label = TextSize(qvtpGlobalData.FontTooltip, _T("Label"));
    rect = ShowAt(CPoint(100, 100));
    // The icon's 16 pixels, a gap of 6 between icon and label, and the two side margins of 6.
    EXPECT_EQ(label.cx + 16 + 6 + 12, rect.Width());
}

TEST_F(TooltipTest, OverflowAtTheBottomAndTheRightOfTheWorkArea)
{
    CreateTip(CQVTPTooltipSettings());
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    CSize label = TextSize(qvtpGlobalData.FontTooltip, _T("Label"));
    // The label stays the same in all cases, so one size serves for every expected position and is
    // checked again after each show.
    const int w = label.cx + 12, h = label.cy + 8;

    struct Case
    {
        const char* name;
        // The window's place before the show, the cursor, and the place given to SetLocation. A
        // location of (-1, -1) means no fixed place, so the tip starts from the window's own
        // position.
        CPoint ptWindow, ptCursor, ptLocation;
        // With a tip of 42 x 21 and a work area ending at 1920 x 1040: the bottom case gives a top
        // of 1020 - 21 - 1 = 998, the right case a left of 1920 - 42 - 1 = 1877, and the fixed
        // place a left of 1917 - 42 - 1 = 1874. The other coordinate stays as it was.
        CPoint expected;
        BOOL bPlaced;
    } cases[] = {
        {"inside", CPoint(200, 200), CPoint(200, 180), CPoint(-1, -1), CPoint(200, 200), FALSE},
        {"bottom: above the cursor", CPoint(300, rectWork.bottom - 5), CPoint(310, rectWork.bottom - 20),
         CPoint(-1, -1), CPoint(300, rectWork.bottom - 20 - h - 1), TRUE},
        {"right: ends before the edge", CPoint(rectWork.right - 5, 300), CPoint(rectWork.right - 3, 280),
         CPoint(-1, -1), CPoint(rectWork.right - w - 1, 300), TRUE},
        {"right of a fixed place: left of the cursor", CPoint(10, 10), CPoint(rectWork.right - 3, 280),
         CPoint(rectWork.right - 5, 300), CPoint(rectWork.right - 3 - w - 1, 300), TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_tip.m_ptCursor = c.ptCursor;
        // Set in every round, since a fixed place from one case would otherwise carry over to the
        // next.
        m_tip.SetLocation(c.ptLocation.x, c.ptLocation.y);
        CRect rect = ShowAt(c.ptWindow);
        EXPECT_EQ(c.expected, rect.TopLeft());
        EXPECT_EQ(c.bPlaced, m_result);
        EXPECT_EQ(CSize(w, h), rect.Size());
        m_tip.OnPopTip();
    }
}

TEST_F(TooltipTest, DelaysAutomaticWinsAndResetHappensOnce)
{
    CQVTPTooltipSettings params;
    // All four delays are given, with separate values that differ from the derived ones, so the
    // results show which source was used: 500, 5000 and 100, not 900, 7000 and 300.
    params.m_nAutomaticDelay = 500;
    params.m_nAutoPopDelay = 7000;
    params.m_nInitialDelay = 900;
    params.m_nReshowDelay = 300;
    CreateTip(params);
    // An automatic delay t gives initial t, auto-pop 10 t and reshow t / 5.
    EXPECT_EQ(500, m_tip.SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL));
    EXPECT_EQ(5000, m_tip.SendMessage(TTM_GETDELAYTIME, TTDT_AUTOPOP));
    EXPECT_EQ(100, m_tip.SendMessage(TTM_GETDELAYTIME, TTDT_RESHOW));

    CQVTPTooltipSettings separate;
    // With no automatic delay in the record, the separate value reaches the control unchanged.
    separate.m_nInitialDelay = 900;
    m_tip.SetParams(&separate);
    EXPECT_EQ(900, m_tip.SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL));

    // Without delays after delays: the common control's defaults, from the double-click time.
    CQVTPTooltipSettings none;
    // The record before this one set a delay, so this one has something to undo. A double-click
    // time of 500 gives 500 and 5000.
    m_tip.SetParams(&none);
    const int t = (int)::GetDoubleClickTime();
    EXPECT_EQ(t, m_tip.SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL));
    EXPECT_EQ(10 * t, m_tip.SendMessage(TTM_GETDELAYTIME, TTDT_AUTOPOP));
    // Once only: a value set by someone else survives the next record without delays.
    m_tip.SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(1234, 0));
    m_tip.SetParams(&none);
    EXPECT_EQ(1234, m_tip.SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL));
}

TEST_F(TooltipTest, BorderWithAndWithoutTheCornerCut)
{
    CreateTip(CQVTPTooltipSettings());
    CWindowDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // A new memory context holds only a one-pixel monochrome bitmap. This one gives it room for
    // the border and the screen's colours.
    bmp.CreateCompatibleBitmap(&screen, 20, 10);
    CBitmap* pOldBmp = dc.SelectObject(&bmp);
    // Black like the colour passed to OnDrawBorder, so the pixel checks hold whichever of the two
    // a line is drawn with.
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = dc.SelectObject(&pen);
    const CRect rect(0, 0, 20, 10);

    struct Case
    {
        CSize corner;
        // The corner pixels and the two neighbours of the top left one. A radius of 3 leaves just
        // the corner pixel itself white, while the pixels right beside and below it are already
        // border.
        COLORREF topLeft, nextRight, nextDown, bottomRight;
    } cases[] = {
        {CSize(0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)},
        {CSize(3, 3), RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255)},
    };
    for (const Case& c : cases)
    {
        // Wipes the border of the previous case, whose black corners would otherwise hide the cut.
        dc.FillSolidRect(rect, RGB(255, 255, 255));
        m_tip.SetCorner(c.corner);
        m_tip.OnDrawBorder(&dc, rect, RGB(0, 0, 0));
        EXPECT_EQ(c.topLeft, dc.GetPixel(0, 0));
        EXPECT_EQ(c.nextRight, dc.GetPixel(1, 0));
        EXPECT_EQ(c.nextDown, dc.GetPixel(0, 1));
        EXPECT_EQ(c.bottomRight, dc.GetPixel(19, 9));
        // The middle of the bottom edge is drawn in both cases, and the check after it shows that
        // the inside is left unfilled.
        EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(10, 9));
        EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(10, 5));
    }
    // Pen and bitmap are taken out of the context before their destructors run, since GDI does not
    // delete a bitmap that is still selected.
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBmp);
}

TEST_F(TooltipTest, GradientAngleMinusOneIsNinetyDegreesAndEqualColoursFillSolid)
{
    CreateTip(CQVTPTooltipSettings());
    CWindowDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 40, 40);
    CBitmap* pOldBmp = dc.SelectObject(&bmp);
    // No angle is set, so the record's default one is under test here.
    CQVTPTooltipSettings params;
    params.m_clrFill = RGB(0, 0, 255);
    params.m_clrFillGradient = RGB(255, 0, 0);
    m_tip.SetParams(&params);
    // OnFillBackground takes these two by reference. The test gives them a start value and looks
    // only at the pixels.
    COLORREF clrText = 0, clrLine = 0;
    m_tip.OnFillBackground(&dc, CRect(0, 0, 40, 40), clrText, clrLine);
    // A vertical gradient: rows differ, a row is one colour.
    EXPECT_NE(dc.GetPixel(20, 1), dc.GetPixel(20, 38));
    EXPECT_EQ(dc.GetPixel(1, 5), dc.GetPixel(38, 5));

    // Both ends are now the same blue, so two opposite corners must match it exactly.
    params.m_clrFillGradient = RGB(0, 0, 255);
    m_tip.SetParams(&params);
    m_tip.OnFillBackground(&dc, CRect(0, 0, 40, 40), clrText, clrLine);
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(1, 1));
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(38, 38));
    dc.SelectObject(pOldBmp);
}

TEST_F(TooltipTest, FromVisualManagerIsReadAgainAtEachShow)
{
    // The test's theme lives on the stack, so this pointer has to be back in place before the
    // function ends.
    CQVTPVisualManager* pOld = CQVTPVisualManager::GetInstance();
    CTipTheme theme;
    CTipTheme::Install(&theme);
    CQVTPTooltipSettings params;
    params.m_bFromVisualManager = TRUE;
    CreateTip(params);
    CSize label = TextSize(qvtpGlobalData.FontTooltip, _T("Label"));

    CRect rect = ShowAt(CPoint(100, 100));
    // One request after creation and one show: neither SetParams nor Create asked the theme, only
    // the show did.
    EXPECT_EQ(1, theme.nRequests);
    EXPECT_TRUE(m_tip.GetParams().m_bFromVisualManager);
    // The theme's extra margin is added to the usual 6 on both sides: 32 pixels on top of the
    // label here, 52 at the second show.
    EXPECT_EQ(label.cx + 2 * (6 + 10), rect.Width());

    rect = ShowAt(CPoint(100, 100));
    EXPECT_EQ(2, theme.nRequests);
    EXPECT_EQ(label.cx + 2 * (6 + 20), rect.Width());
    CTipTheme::Install(pOld);
}

TEST_F(TooltipTest, PaintsBorderSeparatorAndTextInTheirPlaces)
{
    CQVTPTooltipSettings params;
    // White, blue and black are far enough apart for a single pixel to tell fill, line and text
    // from each other.
    params.m_clrFill = RGB(255, 255, 255);
    params.m_clrBorder = RGB(0, 0, 255);
    params.m_clrText = RGB(0, 0, 0);
    params.m_bDrawSeparator = TRUE;
    CreateTip(params);
    m_tip.m_strLabel = _T("Label");
    m_tip.SetDescription(_T("Description"));
    CRect rectWindow = ShowAt(CPoint(100, 100));
    CRect rectClient;
    m_tip.GetClientRect(rectClient);
    // The window has no frame outside its client area, so client coordinates reach the tip's outer
    // edge, where the border is expected.
    ASSERT_EQ(rectWindow.Size(), rectClient.Size());
    CRect rectMargin(0, 0, 0, 0);
    m_tip.SendMessage(TTM_GETMARGIN, 0, (LPARAM)&rectMargin);
    const CSize label = TextSize(qvtpGlobalData.FontBold, _T("Label"));

    CWindowDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, rectClient.Width(), rectClient.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    // Painted into memory and not read from the screen, so windows lying over the tip cannot
    // disturb the pixels.
    m_tip.DrawTip(&dc);
    // The border without corner cut (no visual style), in the border colour.
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(rectClient.right - 1, rectClient.bottom - 1));
    // The separator half a vertical margin above the description, which starts one and a
    // half margins below the label.
    const int yText = rectMargin.top + 4;
    // With no extra margin and a label 13 high: the text starts at 4, the description at 4 + 13 +
    // 6 = 23 and the separator lies at 21.
    const int ySeparator = yText + label.cy + 6 - 2;
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(rectClient.CenterPoint().x, ySeparator));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(rectClient.CenterPoint().x, ySeparator - 1));
    // Some text ink above and below the separator.
    auto inkIn = [&](int y0, int y1) {
        // Counts pure black only, so pixels blended by font smoothing are left out. The columns
        // stay 6 pixels clear of each side, and the checks ask merely for more than none.
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = 6; x < rectClient.right - 6; x++)
                n += dc.GetPixel(x, y) == RGB(0, 0, 0);
        return n;
    };
    EXPECT_GT(inkIn(yText, yText + label.cy), 0);
    EXPECT_GT(inkIn(ySeparator + 1, rectClient.bottom - 4), 0);
    dc.SelectObject(pOld);
}
}
