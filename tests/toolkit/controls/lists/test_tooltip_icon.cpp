// The tooltip of a toolbar button shows the button's image: which strip it comes from
// (shared, menu, user, a locked bar's own), its size with image scaling, and the picture
// drawn in the tip. The strips hold solid colours, so every image pixel is known.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPGlobalData.h"
#include "QVTPRibbonElements.h"
#include "QVTPToolBar.h"
#include "QVTPToolBarImages.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPVisualManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Fully saturated colours, compared exactly with GetPixel, so a count for one strip cannot include
// pixels of another.
const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0), kYellow = RGB(255, 255, 0);

// A strip of 16 x 15 images, one solid colour each.
void FillStrip(CQVTPToolBarImages& strip, const std::vector<COLORREF>& colours)
{
    const int n = (int)colours.size();
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 16 * n;
    // A positive height stores the rows bottom up. That does not matter here, because every row is
    // the same.
    bi.bmiHeader.biHeight = 15;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    BYTE* pv = NULL;
    HBITMAP hbm = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&pv, NULL, 0);
    // Bitmap rows are padded to a multiple of four bytes. Two images give 32 x 24 = 768 bits,
    // which is 24 units of 32 bits or 96 bytes.
    const int pitch = ((16 * n * 24 + 31) / 32) * 4;
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 16 * n; x++)
        {
            // Integer division finds the image a column belongs to: column 15 is still image 0,
            // column 16 starts image 1.
            const COLORREF clr = colours[x / 16];
            BYTE* p = pv + y * pitch + x * 3;
            // A 24-bit bitmap stores blue, green, red, the reverse of the order in RGB().
            p[0] = GetBValue(clr);
            p[1] = GetGValue(clr);
            p[2] = GetRValue(clr);
        }
    // The image size is set first, so the appended bitmap is taken as a row of 16 x 15 images.
    strip.SetImageSize(CSize(16, 15));
    ASSERT_GE(strip.AppendBitmap(hbm, TRUE), 0);
    DeleteObject(hbm);
}

// Opens the lock flag and the bar's own strips, so a test can set up a locked bar directly.
class IconBar : public CQVTPToolBar
{
public:
    using CQVTPToolBar::m_bLocked;
    using CQVTPToolBar::m_LockedImages;
    using CQVTPToolBar::m_LockedMenuImages;
};

class IconTip : public CQVTPToolTipCtrl
{
public:
    // Far from the bar, so the tip finds no button until PointAt moves the cursor.
    CPoint m_ptCursor = CPoint(-1000, -1000);
    CString GetLabel() override { return _T("Tip"); }
    CPoint GetCursorPosition() override { return m_ptCursor; }
    using CQVTPToolTipCtrl::FindHotButton;
};

// Counts the pixels of a colour the tip paints into a 32-bit memory bitmap.
int CountPainted(IconTip& tip, COLORREF clr)
{
    // The bitmap takes the size the last OnShowTip gave the window, so the tip must have been
    // shown before its pixels are counted.
    CRect rect;
    tip.GetClientRect(rect);
    CWindowDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    tip.DrawTip(&dc);
    int n = 0;
    for (int y = 0; y < rect.Height(); y++)
        for (int x = 0; x < rect.Width(); x++)
            if (dc.GetPixel(x, y) == clr)
                n++;
    dc.SelectObject(pOld);
    return n;
}

class TooltipIconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The strips and the large-icon flag are shared by all toolbars. They are reset before and
        // after each test, so no test sees images another one loaded.
        CQVTPToolBar::Statics().Reset();
        ASSERT_TRUE(m_parent.CreateEx(0, _T("STATIC"), _T("parent"), WS_POPUP, CRect(0, 0, 400, 100), NULL, 0));
        ASSERT_TRUE(m_bar.CreateToolBar(&m_parent, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        const UINT ids[] = {101, 102, 103};
        ASSERT_TRUE(m_bar.SetButtons(ids, 3, TRUE));
        ASSERT_EQ(m_bar.GetCount(), 3);
        // The two image buttons get fixed indexes, so index 0 is the first colour of a strip and
        // index 1 the second.
        m_bar.GetButton(0)->SetImage(0);
        m_bar.GetButton(1)->SetImage(1);
        // No image, a text instead (SetImage(-1) would look the command's image up).
        CQVTPToolbarButton* pTextOnly = m_bar.GetButton(2);
        pTextOnly->m_iImage = -1;
        pTextOnly->m_bImage = FALSE;
        pTextOnly->m_bText = TRUE;
        pTextOnly->m_strText = _T("Go");
        m_bar.SetWindowPos(NULL, 0, 0, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        // Gives the buttons their rectangles, which PointAt needs to find the middle of one.
        m_bar.ArrangeButtons();
        CQVTPTooltipSettings params;
        // Icons are switched on before the tip is created. The strips are still empty then; each
        // test fills the ones it needs.
        params.m_bDrawIcon = TRUE;
        m_tip.SetParams(&params);
        ASSERT_TRUE(m_tip.Create(&m_bar));
    }
    void TearDown() override
    {
        m_tip.DestroyWindow();
        m_bar.DestroyWindow();
        m_parent.DestroyWindow();
        // The scaling settings are global, so the values saved at construction go back even when a
        // test has failed halfway.
        qvtpGlobalData.IsImageScalingOn = m_bScaling;
        qvtpGlobalData.ImageScale = m_dScale;
        CQVTPToolBar::Statics().Reset();
    }
    // Puts the cursor in the middle of the button and shows the tip.
    void PointAt(int iButton)
    {
        CRect rect;
        m_bar.GetItemRect(iButton, rect);
        // An empty rectangle would put the cursor on no button, and the tests that expect no icon
        // would then pass for the wrong reason.
        ASSERT_FALSE(rect.IsRectEmpty());
        CPoint pt = rect.CenterPoint();
        // The tip compares the cursor in screen coordinates, while the button's rectangle is
        // relative to the bar.
        m_bar.ClientToScreen(&pt);
        m_tip.m_ptCursor = pt;
        m_tip.OnShowTip();
    }

    CWnd m_parent;
    IconBar m_bar;
    IconTip m_tip;
    // These initialisers run when the fixture is constructed, before a test can change the
    // scaling.
    BOOL m_bScaling = qvtpGlobalData.IsImageScalingOn;
    double m_dScale = qvtpGlobalData.ImageScale;
};

TEST_F(TooltipIconTest, SharedStripGivesTheButtonsImage)
{
    FillStrip(CQVTPToolBar::Statics().Images, {kRed, kBlue});
    PointAt(1);
    EXPECT_EQ(m_tip.GetIconSize(), CSize(16, 15));
    // At least 120 of the image's 240 pixels must have its colour, while the neighbouring image's
    // colour must not occur at all.
    EXPECT_GE(CountPainted(m_tip, kBlue), 16 * 15 / 2);
    EXPECT_EQ(CountPainted(m_tip, kRed), 0);

    // The same tip moves to the other button, which shows that the image is looked up again at
    // each show.
    PointAt(0);
    EXPECT_GE(CountPainted(m_tip, kRed), 16 * 15 / 2);
    EXPECT_EQ(CountPainted(m_tip, kBlue), 0);
}

TEST_F(TooltipIconTest, MenuStripWinsOverTheToolbarStrip)
{
    FillStrip(CQVTPToolBar::Statics().Images, {kRed, kBlue});
    // Both strips have an image at index 1, so the colour alone tells which strip was used: yellow
    // from the menu strip, blue from the toolbar strip.
    FillStrip(CQVTPToolBar::Statics().MenuImages, {kGreen, kYellow});
    PointAt(1);
    EXPECT_GE(CountPainted(m_tip, kYellow), 16 * 15 / 2);
    EXPECT_EQ(CountPainted(m_tip, kBlue), 0);
}

TEST_F(TooltipIconTest, NoImageNoButtonOrEmptyStripGiveNoIcon)
{
    // Empty strips: nothing to measure.
    PointAt(0);
    // The button does have an image index. It is the empty strip that leaves the icon without a
    // size.
    EXPECT_EQ(m_tip.GetIconSize(), CSize(0, 0));

    FillStrip(CQVTPToolBar::Statics().Images, {kRed, kBlue});
    PointAt(2); // image -1
    EXPECT_EQ(m_tip.GetIconSize(), CSize(0, 0));

    m_tip.m_ptCursor = CPoint(-500, -500); // over no button
    m_tip.OnShowTip();
    EXPECT_EQ(m_tip.GetIconSize(), CSize(0, 0));
    EXPECT_EQ(CountPainted(m_tip, kRed), 0);
}

TEST_F(TooltipIconTest, ScaledImagesRoundEachSide)
{
    FillStrip(CQVTPToolBar::Statics().Images, {kRed, kBlue});
    qvtpGlobalData.IsImageScalingOn = TRUE;
    // Set before the show, since the tip measures its icon when it is shown.
    qvtpGlobalData.ImageScale = 1.5;
    PointAt(0);
    // 16 x 1.5 = 24, 15 x 1.5 = 22.5 -> 23.
    EXPECT_EQ(m_tip.GetIconSize(), CSize(24, 23));
}

TEST_F(TooltipIconTest, LockedBarUsesItsOwnStrips)
{
    FillStrip(CQVTPToolBar::Statics().Images, {kRed, kBlue});
    EXPECT_EQ(m_bar.GetLockedMenuImages(), nullptr); // not locked

    m_bar.m_bLocked = TRUE;
    EXPECT_EQ(m_bar.GetLockedMenuImages(), nullptr); // locked, no images of its own
    PointAt(0);
    // The shared strip is filled and would give red, but a locked bar does not fall back to it.
    EXPECT_EQ(m_tip.GetIconSize(), CSize(0, 0));

    FillStrip(m_bar.m_LockedImages, {kGreen, kGreen});
    // The bar's toolbar strip serves for the menu images too as long as its own menu strip is
    // empty. Once that is filled, below, it takes over.
    EXPECT_EQ(m_bar.GetLockedMenuImages(), &m_bar.m_LockedImages);
    PointAt(0);
    EXPECT_GE(CountPainted(m_tip, kGreen), 16 * 15 / 2);

    FillStrip(m_bar.m_LockedMenuImages, {kYellow, kYellow});
    EXPECT_EQ(m_bar.GetLockedMenuImages(), &m_bar.m_LockedMenuImages);
    m_bar.m_bLocked = FALSE;
}

TEST_F(TooltipIconTest, UserImageButtonTakesTheUserStrip)
{
    FillStrip(CQVTPToolBar::Statics().Images, {kRed, kBlue});
    CQVTPToolBarImages user;
    FillStrip(user, {kYellow});
    ASSERT_TRUE(CQVTPToolBar::SetUserImages(&user));
    CQVTPToolbarButton* pButton = m_bar.GetButton(1);
    pButton->m_bUserButton = TRUE;
    // The button keeps its ordinary index 1, which would give blue. The user index 0 points at the
    // only image of the user strip.
    pButton->m_iUserImage = 0;
    PointAt(1);
    EXPECT_GE(CountPainted(m_tip, kYellow), 16 * 15 / 2);
    EXPECT_EQ(CountPainted(m_tip, kBlue), 0);
    pButton->m_bUserButton = FALSE;
    // The shared pointer refers to a local strip, so it is cleared before that strip is destroyed
    // at the end of the test.
    CQVTPToolBar::Statics().pUserImages = NULL;
}

TEST_F(TooltipIconTest, DrawingLeavesTheButtonAsItWas)
{
    FillStrip(CQVTPToolBar::Statics().Images, {kRed, kBlue});
    CQVTPToolbarButton* pButton = m_bar.GetButton(0);
    // Puts the button into a state that drawing a plain icon has to work around: checked, with
    // text, without image, and with large icons on. All of it must be found unchanged afterwards.
    pButton->m_nStyle |= CQVTPToolbarButton::StyleChecked;
    pButton->m_bText = TRUE;
    pButton->m_bImage = FALSE;
    CQVTPToolBar::Statics().LargeIcons = TRUE;
    const UINT nStyle = pButton->m_nStyle;
    PointAt(0);
    // The image appears although the button itself has images switched off.
    EXPECT_GT(CountPainted(m_tip, kRed), 0);
    EXPECT_EQ(pButton->m_nStyle, nStyle);
    EXPECT_TRUE(pButton->m_bText);
    EXPECT_FALSE(pButton->m_bImage);
    EXPECT_TRUE(CQVTPToolBar::Statics().LargeIcons);
}
} // namespace

namespace
{
// A ribbon element with a small (16 x 16, red) and maybe a large (32 x 32, blue) image.
class CPictureElement : public CQVTPBaseRibbonElement
{
public:
    explicit CPictureElement(BOOL bLarge) : m_bLarge(bLarge) {}
    CSize GetLargeModeSize(CDC*) override { return CSize(40, 40); }
    void Draw(CDC*) override {}
    BOOL HasLargeImage() const override { return m_bLarge; }
    CSize GetImageSize(BOOL bSmall) const override
    {
        // Without a large image the large size is 0 x 0, in line with what HasLargeImage answers.
        return bSmall ? CSize(16, 16) : m_bLarge ? CSize(32, 32) : CSize(0, 0);
    }
    void DrawImage(CDC* pDC, BOOL bSmall, CRect rect) override
    {
        const CSize size = GetImageSize(bSmall);
        // Fills just the image's own size and not the whole rectangle passed in, so the painted
        // pixels can be counted exactly.
        pDC->FillSolidRect(rect.left, rect.top, size.cx, size.cy, bSmall ? kRed : kBlue);
    }
    BOOL m_bLarge;
};
} // namespace

// A ribbon element's tip shows its image: the large one when it has one, else the small one.
TEST_F(TooltipIconTest, RibbonElementTipShowsTheElementsImage)
{
    struct
    {
        BOOL bLarge;
        CSize size;
        COLORREF clr;
    } cases[] = {{TRUE, CSize(32, 32), kBlue}, {FALSE, CSize(16, 16), kRed}};
    for (const auto& c : cases)
    {
        CPictureElement element(c.bLarge);
        m_tip.m_ptCursor = CPoint(5, 5);
        m_tip.SetRibbonElement(&element);
        // The size is already right once the element is set, before the tip is shown.
        EXPECT_EQ(c.size, m_tip.GetIconSize()) << c.bLarge;
        m_tip.OnShowTip();
        // An exact count, unlike in the toolbar tests, because the element paints a plain block:
        // 32 x 32 = 1024 pixels or 16 x 16 = 256.
        EXPECT_EQ(c.size.cx * c.size.cy, CountPainted(m_tip, c.clr)) << c.bLarge;
        EXPECT_EQ(0, CountPainted(m_tip, c.clr == kRed ? kBlue : kRed)) << c.bLarge;
        // The element lives for one round of the loop only, so the tip must let go of it first.
        m_tip.SetRibbonElement(NULL);
    }
}
