// The caption bar: where its image, button and text go, message mode, the button's and the
// hyperlinks' mouse handling, its tooltips.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

#include "QVTPCaptionBar.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"
#include "readypanes_support.h"

namespace
{
// Packs client coordinates the way mouse messages carry them. Going through short and WORD keeps a
// negative value in its own 16 bits: x = -1 becomes 0xFFFF and does not spill into y.
LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

CPoint Centre(const CRect& rect)
{
    return rect.CenterPoint();
}

// The bar's parent: records the commands and hyperlink clicks the bar sends it.
class Site : public CWnd
{
public:
    // The window is created without WS_VISIBLE and stays hidden. Tests therefore look at the bar's
    // own WS_VISIBLE style bit, as IsWindowVisible would be false under a hidden parent.
    BOOL Make()
    {
        const CString strClass =
            AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        return CreateEx(0, strClass, _T("Site"), WS_POPUP | WS_CLIPCHILDREN, 0, 0, 600, 200, NULL, NULL);
    }
    std::vector<UINT> commands;
    std::vector<int> links;

protected:
    // Commands and link clicks are recorded and consumed here; other messages take the normal CWnd
    // path. The vectors keep growing until a test clears them.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
        {
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        // The check for 0 matters because message 0 is WM_NULL: with an unregistered id each
        // WM_NULL would be counted as a link click.
        if (QVTM_ON_CLICK_CAPTIONBAR_HYPERLINK != 0 && message == QVTM_ON_CLICK_CAPTIONBAR_HYPERLINK)
        {
            // wParam carries the index of the link among the hyperlinks, not among the text parts.
            links.push_back(static_cast<int>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Refuses the close request, to show that a click on the close button asks this virtual before
// hiding the bar.
class KeepOpenBar : public CQVTPCaptionBar
{
public:
    BOOL CanCloseMessageBar() override { return FALSE; }
};

// The caller owns the bitmap. It is made compatible with the screen DC because a new memory DC
// would yield a monochrome one.
HBITMAP SolidBitmap(int cx, int cy, COLORREF color)
{
    HDC hdcScreen = ::GetDC(NULL);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    RECT rc = {0, 0, cx, cy};
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(hdc, &rc, brush);
    ::DeleteObject(brush);
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    return hbm;
}

// Gives each test a fresh hidden parent and a bar object without a window; the test calls Make to
// create the window with the size and mode it needs.
class CaptionBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::GetInstance();
        ASSERT_TRUE(site.Make());
    }
    void TearDown() override
    {
        // A test may leave the member bar without a window, as the one using KeepOpenBar does.
        // When there is one, it goes before its parent.
        if (bar.GetSafeHwnd() != NULL)
            bar.DestroyWindow();
        site.DestroyWindow();
    }
    // cx and cy are the outer window size, so outside message mode the client area is 8 pixels
    // lower than cy. A failed ASSERT here leaves only this helper, not the calling test.
    void Make(CQVTPCaptionBar& b, int cx, int cy, BOOL bMessage = FALSE)
    {
        ASSERT_TRUE(b.Create(WS_VISIBLE | CBRS_TOP, &site, 100, -1, bMessage));
        b.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Width and height of a text in a font, measured apart from the bar.
    static CSize Extent(const CString& str, CFont& font)
    {
        // A screen DC, so the expected widths come from GDI and not from the code under test. The
        // old font is selected back before the DC is released.
        CClientDC dc(NULL);
        CFont* pOld = dc.SelectObject(&font);
        const CSize size = dc.GetTextExtent(str);
        dc.SelectObject(pOld);
        return size;
    }
    static TEXTMETRIC Metrics()
    {
        CClientDC dc(NULL);
        CFont* pOld = dc.SelectObject(&qvtpGlobalData.FontRegular);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        return tm;
    }
    // Paints the bar into a memory DC (the hyperlink rectangles are made by painting).
    static void Paint(CQVTPCaptionBar& b) { ClientPicture picture(b); }
    // The tooltip text the bar gives for a tool, as the tooltip control asks for it.
    static CString AskTip(CQVTPCaptionBar& b, UINT nTool, LRESULT* pAnswered = NULL)
    {
        // Imitates the tooltip control: a TTN_NEEDTEXTW notification sent straight to the bar,
        // with the tool's number as id. An empty result can mean no answer or no text; pAnswered
        // tells the two apart.
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = b.GetToolTip() != NULL ? b.GetToolTip()->GetSafeHwnd() : NULL;
        info.hdr.idFrom = nTool;
        info.hdr.code = TTN_NEEDTEXTW;
        const LRESULT lAnswered = b.SendMessage(WM_NOTIFY, nTool, reinterpret_cast<LPARAM>(&info));
        if (pAnswered != NULL)
            *pAnswered = lAnswered;
        return lAnswered && info.lpszText != NULL ? CString(info.lpszText) : CString();
    }

    Site site;
    CQVTPCaptionBar bar;
};

TEST_F(CaptionBar, TextAloneStartsAtTheMarginAndSetsTheHeight)
{
    Make(bar, 300, 40);
    bar.SetText(_T("Ready"));
    const TEXTMETRIC tm = Metrics();
    const CSize size = Extent(_T("Ready"), qvtpGlobalData.FontRegular);

    // Height: text height + 2, the top border (4) and two margins (4 each).
    EXPECT_EQ(bar.GetBarHeight(), tm.tmHeight + 2 + 4 + 8);
    // The 14 is the 2 + 4 + 8 from above. The width is the stretched 32767, and the 10 x 10 passed
    // in does not show in the result.
    EXPECT_EQ(bar.CalcBarSize(CSize(10, 10), FALSE, TRUE), CSize(32767, tm.tmHeight + 14));

    // The border bands take 4 pixels off the top and the bottom of the 40-pixel window.
    CRect rectClient;
    bar.GetClientRect(rectClient);
    EXPECT_EQ(rectClient, CRect(0, 0, 300, 32));
    const CRect rectText = bar.GetTextDrawRect();
    EXPECT_EQ(rectText.left, 4);
    EXPECT_EQ(rectText.right, 4 + size.cx);
    // The text is centred on the middle of the 32-pixel client height: a text 16 high would start
    // at 16 - 8 = 8.
    EXPECT_EQ(rectText.top, 16 - size.cy / 2);
    EXPECT_FALSE(bar.IsTextTruncated());
    EXPECT_TRUE(bar.GetImageRect().IsRectEmpty());
    EXPECT_TRUE(bar.GetButtonRect().IsRectEmpty());

    // A fixed height replaces the one worked out from the text.
    bar.SetFixedHeight(50);
    EXPECT_EQ(bar.CalcBarSize(CSize(0, 0), FALSE, TRUE).cy, 50);
}

TEST_F(CaptionBar, TextRunningIntoARightImageIsCutAndShownWhole)
{
    Make(bar, 200, 40);
    HBITMAP hbm = SolidBitmap(16, 16, RGB(200, 0, 0));
    bar.SetBitmap(hbm, (COLORREF)-1, FALSE, CQVTPCaptionBar::ALIGN_RIGHT);
    ::DeleteObject(hbm);
    bar.SetImageToolTip(_T("Status"), _T("The line is running"));
    bar.SetText(_T("The quick brown fox \b<b>jumps</b>\b over the lazy dog and keeps on running"));

    // Client 200 x 32: the image is centred on y = 16, right at 200 - margin.
    EXPECT_EQ(bar.GetImageRect(), CRect(180, 8, 196, 24));
    // The text stops an element offset before the image.
    EXPECT_EQ(bar.GetTextDrawRect().left, 4);
    // 180, the left edge of the image, less the offset of 4.
    EXPECT_EQ(bar.GetTextDrawRect().right, 176);
    EXPECT_TRUE(bar.IsTextTruncated());

    // The stored text keeps its part separators and loses its tags; the tip shows it whole.
    EXPECT_EQ(bar.GetText(), CString(_T("The quick brown fox \bjumps\b over the lazy dog and keeps on running")));
    // Plain, bold, plain: the two \b characters cut the text in three, so the bold word is part 1.
    ASSERT_EQ(bar.GetPartCount(), 3);
    EXPECT_EQ(bar.GetPartKind(1), CQVTPCaptionBar::PartBold);
    EXPECT_EQ(AskTip(bar, CQVTPCaptionBar::ToolText),
              CString(_T("The quick brown fox jumps over the lazy dog and keeps on running")));
    // The image tip's text is the title; the longer description is not part of this answer.
    EXPECT_EQ(AskTip(bar, CQVTPCaptionBar::ToolImage), CString(_T("Status")));
    EXPECT_EQ(AskTip(bar, CQVTPCaptionBar::ToolClose), CString(_T("Close")));
    // No button tooltip: the request stays unanswered.
    LRESULT lAnswered = 1;
    // lAnswered starts at 1, so the 0 checked below must have come from the bar's reply.
    EXPECT_TRUE(AskTip(bar, CQVTPCaptionBar::ToolButton, &lAnswered).IsEmpty());
    EXPECT_EQ(lAnswered, 0);
}

TEST_F(CaptionBar, ImageButtonAndTextFromTheLeft)
{
    Make(bar, 400, 40);
    HBITMAP hbm = SolidBitmap(16, 16, RGB(0, 120, 0));
    bar.SetBitmap(hbm, (COLORREF)-1);
    ::DeleteObject(hbm);
    bar.SetButton(_T("Details"), 501);
    bar.SetText(_T("Strip 7 loaded"));
    // The label, a margin of 4 on both sides and 10 for the arrow: a label 40 pixels wide makes a
    // button of 58.
    const int w = Extent(_T("Details"), qvtpGlobalData.FontRegular).cx + 2 * 4 + 10; // drop-down arrow room
    const int cxText = Extent(_T("Strip 7 loaded"), qvtpGlobalData.FontRegular).cx;

    // The image starts at the margin of 4 and ends at 20; the offset of 4 then puts the button at
    // 24.
    EXPECT_EQ(bar.GetImageRect(), CRect(4, 8, 20, 24));
    // The button spans the client height.
    EXPECT_EQ(bar.GetButtonRect(), CRect(24, 0, 24 + w, 32));
    // Another offset of 4 separates the button from the text.
    EXPECT_EQ(bar.GetTextDrawRect().left, 24 + w + 4);
    EXPECT_EQ(bar.GetTextDrawRect().Width(), cxText);
}

TEST_F(CaptionBar, CentredImageAndTextShareTheMiddle)
{
    Make(bar, 300, 40);
    HBITMAP hbm = SolidBitmap(16, 16, RGB(0, 0, 200));
    bar.SetBitmap(hbm, (COLORREF)-1, FALSE, CQVTPCaptionBar::ALIGN_CENTER);
    ::DeleteObject(hbm);
    bar.SetText(_T("Centre"), CQVTPCaptionBar::ALIGN_CENTER);
    const int cx = Extent(_T("Centre"), qvtpGlobalData.FontRegular).cx;
    // Half of each item's width comes off the middle (150); then image, offset, text.
    const int left = 150 - 8 - cx / 2;
    // With a text 40 wide the image starts at 150 - 8 - 20 = 122 and the text at 142. The offset
    // is not halved, so the pair as a whole sits 2 pixels right of the middle.
    EXPECT_EQ(bar.GetImageRect().left, left);
    EXPECT_EQ(bar.GetTextDrawRect().left, left + 16 + 4);
    EXPECT_EQ(bar.GetTextDrawRect().Width(), cx);
}

TEST_F(CaptionBar, AButtonTooWideBesideTheImageIsNotShown)
{
    Make(bar, 100, 40);
    HBITMAP hbm = SolidBitmap(16, 16, RGB(0, 0, 0));
    bar.SetBitmap(hbm, (COLORREF)-1);
    ::DeleteObject(hbm);
    bar.SetButton(_T("A button label far too long for this bar"), 7);
    // An empty rectangle is how the bar reports a hidden button; the image keeps its place.
    EXPECT_TRUE(bar.GetButtonRect().IsRectEmpty());
    EXPECT_FALSE(bar.GetImageRect().IsRectEmpty());

    // The same button in a wide bar shows.
    bar.SetWindowPos(NULL, 0, 0, 500, 40, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // Resizing alone brings the button back, without another SetButton, so the layout is worked
    // out anew for each size.
    EXPECT_FALSE(bar.GetButtonRect().IsRectEmpty());
}

TEST_F(CaptionBar, MessageModeHasNoBordersAndItsCloseButtonHidesTheBar)
{
    Make(bar, 300, 40, TRUE);
    bar.SetText(_T("A newer version of the recipe was saved"));
    CRect rectClient;
    bar.GetClientRect(rectClient);
    EXPECT_EQ(rectClient, CRect(0, 0, 300, 40));
    const CSize s = CQVTPMenuGlyphs::Size();
    // Derived from the glyph size: a 9 x 9 glyph in this 300-pixel bar would give (283, 4, 299,
    // 21).
    const CRect rectClose(300 - s.cx - 8, 4, 299, s.cy + 12);
    EXPECT_EQ(bar.GetCloseRect(), rectClose);
    // No top border in message mode, but two theme margins more.
    const int g = CQVTPVisualManager::GetInstance()->GetCaptionBarMargin();
    EXPECT_EQ(bar.GetBarHeight(), Metrics().tmHeight + 2 + 8 + 2 * g);
    // The text box stops short of the close button: C is deflated by 4 and loses its width.
    EXPECT_LE(bar.GetTextDrawRect().right, 300 - 4 - rectClose.Width() - 4);

    const CPoint pt = Centre(rectClose);
    // The move comes first, as with a real mouse, and highlights the close button. The press alone
    // must leave the bar visible; only the release hides it.
    bar.SendMessage(WM_MOUSEMOVE, 0, At(pt.x, pt.y));
    EXPECT_TRUE(bar.IsCloseHighlighted());
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt.x, pt.y));
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    bar.SendMessage(WM_LBUTTONUP, 0, At(pt.x, pt.y));
    // The bar is hidden, not destroyed: its window still exists here and TearDown destroys it.
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
}

TEST_F(CaptionBar, AMessageBarThatRefusesToCloseStays)
{
    KeepOpenBar keep;
    Make(keep, 300, 40, TRUE);
    const CPoint pt = Centre(keep.GetCloseRect());
    // The same three messages that hide an ordinary message bar in the test above, so only the
    // override can make the difference.
    keep.SendMessage(WM_MOUSEMOVE, 0, At(pt.x, pt.y));
    keep.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt.x, pt.y));
    keep.SendMessage(WM_LBUTTONUP, 0, At(pt.x, pt.y));
    EXPECT_TRUE(keep.GetStyle() & WS_VISIBLE);
    // TearDown looks only at the member bar, so this local one is destroyed here, while its parent
    // still exists.
    keep.DestroyWindow();
}

TEST_F(CaptionBar, ButtonCommandsFireOnPressOrRelease)
{
    struct Case
    {
        const char* name;
        BOOL bDropDown;
        UINT nCommand;
        BOOL bEnabled;
        BOOL bLeaveBeforeRelease;
        // Both counts are totals since the row began, so 1 and 1 means one command on press and no
        // second one on release.
        size_t afterPress;
        size_t afterRelease;
    };
    const Case cases[] = {
        {"drop-down fires on press", TRUE, 31, TRUE, FALSE, 1, 1},
        {"plain fires on release", FALSE, 32, TRUE, FALSE, 0, 1},
        {"plain released outside sends nothing", FALSE, 33, TRUE, TRUE, 0, 0},
        {"command 0 is inert", FALSE, 0, TRUE, FALSE, 0, 0},
        {"disabled button ignores the mouse", TRUE, 34, FALSE, FALSE, 0, 0},
    };
    Make(bar, 400, 40);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this the commands of earlier rows would be counted again, since all rows share
        // one site and one bar.
        site.commands.clear();
        bar.SetButton(_T("Open"), c.nCommand, CQVTPCaptionBar::ALIGN_LEFT, c.bDropDown);
        bar.EnableButton(c.bEnabled);
        // Drops the hover state left by the previous row, so that the highlight checked below
        // comes from this row's own move.
        bar.SendMessage(WM_MOUSELEAVE);
        const CPoint pt = Centre(bar.GetButtonRect());
        ASSERT_FALSE(bar.GetButtonRect().IsRectEmpty());
        bar.SendMessage(WM_MOUSEMOVE, 0, At(pt.x, pt.y));
        // A button with command 0 or a disabled one must not even light up.
        EXPECT_EQ(bar.IsButtonHighlighted(), c.nCommand != 0 && c.bEnabled);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt.x, pt.y));
        EXPECT_EQ(site.commands.size(), c.afterPress);
        if (c.bLeaveBeforeRelease)
        {
            // y = 300 lies far below the 32-pixel client area, so the pointer is off the button
            // while the mouse button is still held.
            bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt.x, 300));
            EXPECT_FALSE(bar.IsButtonPushed());
        }
        bar.SendMessage(WM_LBUTTONUP, 0, At(pt.x, c.bLeaveBeforeRelease ? 300 : pt.y));
        // An ASSERT, because commands[0] is read below and must not be touched when the vector is
        // empty.
        ASSERT_EQ(site.commands.size(), c.afterRelease);
        if (c.afterRelease > 0)
        {
            EXPECT_EQ(site.commands[0], c.nCommand);
        }
    }
}

// Starts each test with two links already painted. The paint is needed because the link
// rectangles, which Press and Release aim at, do not exist before it.
class CaptionBarLinks : public CaptionBar
{
protected:
    void SetUp() override
    {
        CaptionBar::SetUp();
        Make(bar, 500, 40);
        bar.SetText(_T("See \b<a>details</a>\b or \b<a>help</a>"));
        Paint(bar);
    }
    // nLink must be a valid index into the painted rectangles, 0 or 1 for this text. After the
    // press the link is both hot and clicked, until a release or a new text.
    void Press(int nLink)
    {
        const CPoint pt = Centre(bar.GetHyperlinkRects()[nLink]);
        bar.SendMessage(WM_MOUSEMOVE, 0, At(pt.x, pt.y));
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt.x, pt.y));
    }
    // Moves with the button held before releasing, so a press on one link can end on another.
    void Release(int nLink)
    {
        const CPoint pt = Centre(bar.GetHyperlinkRects()[nLink]);
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt.x, pt.y));
        bar.SendMessage(WM_LBUTTONUP, 0, At(pt.x, pt.y));
    }
};

TEST_F(CaptionBarLinks, HyperlinkPartsAreUnderlinedAndPlacedInOrder)
{
    // The parts are "See ", details, " or " and help. Links have their own numbering: parts 1 and
    // 3 are links 0 and 1.
    ASSERT_EQ(bar.GetPartCount(), 4);
    EXPECT_EQ(bar.GetPartKind(0), CQVTPCaptionBar::PartPlain);
    EXPECT_EQ(bar.GetPartKind(1), CQVTPCaptionBar::PartHyperlink);
    EXPECT_EQ(bar.GetPart(1), CString(_T("details")));
    ASSERT_EQ(bar.GetHyperlinkRects().GetSize(), 2);

    const CRect rectText = bar.GetTextDrawRect();
    // Each link starts where the widths before it add up to. Plain parts are measured in the
    // regular font and links in the underlined one, as the bar draws them.
    const int x0 = rectText.left + Extent(_T("See "), qvtpGlobalData.FontRegular).cx;
    const int w0 = Extent(_T("details"), qvtpGlobalData.FontUnderline).cx;
    const int x1 = x0 + w0 + Extent(_T(" or "), qvtpGlobalData.FontRegular).cx;
    const int w1 = Extent(_T("help"), qvtpGlobalData.FontUnderline).cx;
    EXPECT_EQ(bar.GetHyperlinkRects()[0], CRect(x0, rectText.top, x0 + w0, rectText.bottom));
    EXPECT_EQ(bar.GetHyperlinkRects()[1], CRect(x1, rectText.top, x1 + w1, rectText.bottom));
    // One pixel inside the second link gives its index; a point on the plain "See " gives -1.
    EXPECT_EQ(bar.HitTestHyperlink(CPoint(x1 + 1, rectText.top + 1)), 1);
    EXPECT_EQ(bar.HitTestHyperlink(CPoint(rectText.left + 1, rectText.top + 1)), -1);
}

TEST_F(CaptionBarLinks, AClickCountsOnlyWhenPressAndReleaseMeetOnOneLink)
{
    Press(0);
    // The press was on link 0 and the release is on link 1, so neither is reported.
    Release(1);
    EXPECT_TRUE(site.links.empty());

    Press(1);
    Release(1);
    ASSERT_EQ(site.links.size(), 1u);
    EXPECT_EQ(site.links[0], 1);
    // The release also clears the pressed link, so a later stray release has nothing to report.
    EXPECT_EQ(bar.GetClickedHyperlink(), -1);
}

TEST_F(CaptionBarLinks, ANewTextForgetsTheHotAndClickedLinks)
{
    // Pressed but not released, so both indices are set when the text changes.
    Press(1);
    EXPECT_EQ(bar.GetHotHyperlink(), 1);
    EXPECT_EQ(bar.GetClickedHyperlink(), 1);
    // The old indices would name a link the new text no longer has.
    bar.SetText(_T("Plain text now"));
    EXPECT_EQ(bar.GetHotHyperlink(), -1);
    EXPECT_EQ(bar.GetClickedHyperlink(), -1);
    EXPECT_EQ(bar.GetHyperlinkRects().GetSize(), 0);
    // The release of the earlier press arrives after its link has gone and must not be sent to the
    // parent.
    bar.SendMessage(WM_LBUTTONUP, 0, At(5, 5));
    EXPECT_TRUE(site.links.empty());
}

TEST_F(CaptionBar, ASingleLinkPartIsPlainText)
{
    Make(bar, 300, 40);
    bar.SetText(_T("<a>only</a>"));
    ASSERT_EQ(bar.GetPartCount(), 1);
    EXPECT_EQ(bar.GetPartKind(0), CQVTPCaptionBar::PartHyperlink);
    // Painted first, otherwise the empty list would prove nothing: the rectangles are made by
    // painting.
    Paint(bar);
    EXPECT_EQ(bar.GetHyperlinkRects().GetSize(), 0);
    EXPECT_EQ(bar.HitTestHyperlink(Centre(bar.GetTextDrawRect())), -1);
}

TEST_F(CaptionBar, FontAndWindowTextFollowTheBar)
{
    Make(bar, 300, 40);
    CString strTitle;
    bar.GetWindowText(strTitle);
    // Make passes no title, so this is the bar's own default.
    EXPECT_EQ(strTitle, CString(_T("Caption Bar")));
    // No font of its own at first: 0 is returned although the text is drawn with the regular font.
    EXPECT_EQ(bar.SendMessage(WM_GETFONT), 0);
    bar.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(qvtpGlobalData.FontBold.GetSafeHandle()));
    EXPECT_EQ(reinterpret_cast<HFONT>(bar.SendMessage(WM_GETFONT)), qvtpGlobalData.FontBold.GetSafeHandle());
    // Set after the font, so the width measured must be that of the bold font.
    bar.SetText(_T("Bold"));
    EXPECT_EQ(bar.GetTextDrawRect().Width(), Extent(_T("Bold"), qvtpGlobalData.FontBold).cx);
    // Not movable, no window-position menu.
    EXPECT_FALSE(bar.IsMovable());
    EXPECT_FALSE(bar.ShowPaneMenu(CPoint(0, 0)));
}
} // namespace
